// Times RunStreaming on runner_child.exe (the test fixture beside this program)
// writing LINES short lines, each line going through BuildOutputFilter as a
// port build's output does, and counts the lines that arrived.
//
//   streaming_bench.exe LINES
//   prints: seconds=<s> lines=<n> exit=<child's exit code or runner code>

#include "bench/bench_measures.h"
#include "installer/log/output_filters_win32.h"
#include "installer/log/process_runner.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string FixtureBesideThisProgram(const std::string& name) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string path = self;
    return path.substr(0, path.find_last_of('\\') + 1) + name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strtoul(argv[1], nullptr, 10) == 0) {
        std::fprintf(stderr, "usage: streaming_bench LINES\n");
        return 2;
    }
    const std::string commandLine = "\"" + FixtureBesideThisProgram("runner_child.exe") + "\" lines " + argv[1];
    int32_t buildProgress = 0;
    std::deque<std::string> dropped;
    const LineSink filter = BuildOutputFilter(buildProgress, dropped);
    unsigned long long lines = 0;
    const LineSink countedFilter = [&lines, &filter](const std::string& line) {
        ++lines;
        filter(line);
    };
    const std::atomic<bool> cancel{false};

    const double start = CounterSeconds();
    const int32_t result = RunStreaming(commandLine, {}, countedFilter, cancel);
    const double seconds = CounterSeconds() - start;
    std::printf("seconds=%.3f lines=%llu exit=%d\n", seconds, lines, static_cast<int>(result));
    return result == 0 ? 0 : 1;
}
