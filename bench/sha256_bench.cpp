// Times Sha256File on one file and reports the digest and the process's peak
// working set (which must not depend on the file's size).
//
//   sha256_bench.exe FILE
//   prints: seconds=<s> digest=<hex> peak_kib=<k>

#include "bench/bench_measures.h"
#include "installer/toolchain/file_digest_win32.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sha256_bench FILE\n");
        return 2;
    }
    const double start = CounterSeconds();
    const std::string digest = Sha256File(argv[1]);
    const double seconds = CounterSeconds() - start;
    if (digest.empty()) {
        std::fprintf(stderr, "cannot hash %s\n", argv[1]);
        return 1;
    }
    std::printf("seconds=%.3f digest=%s peak_kib=%llu\n", seconds, digest.c_str(),
                static_cast<unsigned long long>(PeakWorkingSetKib()));
    return 0;
}
