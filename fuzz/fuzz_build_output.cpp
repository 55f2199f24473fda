// Arbitrary bytes as the port build's output, handed to the line splitter in
// chunks of a size the input picks and from there to the real build filter,
// as a streamed run does. Every line must reach the filter whole whatever the
// chunking; the bar only rises, never below 66 and never past 92 for a counter
// within its total; each move comes with the status of the counter's numbers
// as strtol reads them; logged lines are the kept lines, unchanged.

#include "installer/log/install_log.h"
#include "installer/log/line_splitter.h"
#include "installer/log/output_filters_win32.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <deque>
#include <vector>

namespace {

enum class Call { progress, status, log };

struct Event {
    Call call;
    int32_t position = 0;
    std::string text;
};

std::vector<Event> events;

// A failed check names its line in the finding's report.
void require(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
    std::abort();
}

// The counter's numbers as the C library reads them; no number is 0.
int32_t leading_number(const std::string& line, size_t from) {
    const std::string text = line.substr(from);
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) return 0;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(value);
}

std::vector<std::string> lines_of(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string line;
    for (const char c : bytes) {
        if (c != '\r' && c != '\n') {
            line += c;
        } else if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool has_any(const std::string& line, std::initializer_list<std::string_view> words) {
    for (const std::string_view word : words) {
        if (line.find(word) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

void LogLine(const std::string& text) { events.push_back({Call::log, 0, text}); }
void SetStatus(const std::string& text) { events.push_back({Call::status, 0, text}); }
void SetProgress(int32_t percent) { events.push_back({Call::progress, percent, {}}); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t chunk = 1 + data[0] % 64;
    const std::string_view output(reinterpret_cast<const char*>(data) + 1, size - 1);

    int32_t buildProgress = 66;
    std::deque<std::string> dropped;
    const LineSink filter = BuildOutputFilter(buildProgress, dropped);
    std::vector<std::string> seen;
    std::vector<std::vector<Event>> calls;
    std::vector<int32_t> progress_after;
    const LineSink sink = [&](const std::string& line) {
        events.clear();
        filter(line);
        seen.push_back(line);
        calls.push_back(events);
        progress_after.push_back(buildProgress);
    };
    std::string pending;
    for (size_t at = 0; at < output.size(); at += chunk) SplitOutputLines(pending, output.substr(at, chunk), sink);
    FlushPendingLine(pending, sink);

    const std::vector<std::string> expected_lines = lines_of(output);
    require(seen == expected_lines);

    int32_t position = 66;
    std::deque<std::string> unlogged;
    for (size_t i = 0; i < seen.size(); ++i) {
        const std::string& line = seen[i];
        const std::vector<Event>& made = calls[i];
        size_t next = 0;

        const size_t open = line.find('[');
        const size_t slash = open == std::string::npos ? std::string::npos : line.find('/', open);
        if (slash != std::string::npos) {
            const int32_t done = leading_number(line, open + 1);
            const int32_t total = leading_number(line, slash + 1);
            if (done > 0 && total > 0) {
                const double exact = 66 - std::trunc(done * -26.0 / total);
                const int32_t moved = exact >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                                   : static_cast<int32_t>(exact);
                require(moved >= 66);
                if (done <= total) require(moved <= 92);
                // Within one step of the plain integer reading of the counter.
                const int64_t whole = 66 + int64_t{26} * done / total;
                require(std::llabs(std::min<int64_t>(whole, std::numeric_limits<int32_t>::max()) - moved) <= 1);
                if (moved > position) {
                    position = moved;
                    require(made.size() >= 2);
                    require(made[0].call == Call::progress && made[0].position == moved);
                    require(made[1].call == Call::status && made[1].text == "Compiling game code... " +
                                                                                std::to_string(done) + "/" +
                                                                                std::to_string(total));
                    next = 2;
                }
            }
        }
        require(progress_after[i] == position);

        // What is left is at most the line itself, logged unchanged.
        require(made.size() <= next + 1);
        const bool logged = made.size() == next + 1;
        if (logged) require(made[next].call == Call::log && made[next].text == line);
        if (!logged && !line.empty()) unlogged.push_back(line);
        if (has_any(line, {"error", "warning", "FAILED", "BUILD-OK", "[1/6]", "[6/6]"})) require(logged);
        // Every kept word holds one of these characters.
        if (!has_any(line, {"e", "E", "F", "a", "w", "[", "B", "V", "L", ":", "T", "W", "C", "D"})) require(!logged);
    }
    require(buildProgress == position);
    // The dropped lines kept for a failed build are the newest twenty.
    while (unlogged.size() > 20) unlogged.pop_front();
    require(dropped == unlogged);
    return 0;
}
