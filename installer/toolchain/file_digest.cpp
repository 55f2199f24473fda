#include "installer/toolchain/file_digest.h"

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string LowerHex(const uint8_t* bytes, size_t count) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

bool DigestsMatch(const std::string& actual, const std::string& expected) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (AsciiLower(actual[i]) != AsciiLower(expected[i])) return false;
    }
    return true;
}

std::vector<std::string> VerificationLines(const std::string& label, const std::string& expected,
                                           const std::string& actual, bool matched) {
    if (matched) return {"SHA-256 verified for " + label + ": " + actual};
    return {"ERROR: SHA-256 mismatch for " + label, "  expected: " + expected, "  actual:   " + actual};
}
