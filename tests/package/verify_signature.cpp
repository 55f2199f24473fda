// The installer's Authenticode check (WinVerifyTrust) on each file named:
// prints one "<result in hex> <file>" line per file and exits 0 only when
// every result is 0 (signed and unaltered since).
//
//   verify_signature.exe FILE...

#include "installer/toolchain/authenticode.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: verify_signature FILE...\n");
        return 2;
    }
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        const uint32_t result = VerifyAuthenticode(argv[i]).trust;
        std::printf("%08lx %s\n", static_cast<unsigned long>(result), argv[i]);
        failed += result != 0;
    }
    return failed == 0 ? 0 : 1;
}
