#include "installer/toolchain/file_digest.h"

#include <gtest/gtest.h>

TEST(LowerHex, TwoLowerCaseDigitsPerByteWithLeadingZero) {
    const uint8_t bytes[] = {0x0A, 0x00, 0xFF, 0x5c, 0x01};
    EXPECT_EQ(LowerHex(bytes, sizeof bytes), "0a00ff5c01");
    EXPECT_EQ(LowerHex(bytes, 0), "");
}

TEST(DigestsMatch, IgnoresAsciiLetterCaseAndNothingElse) {
    const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    std::string upper = digest;
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    EXPECT_TRUE(DigestsMatch(digest, digest));
    EXPECT_TRUE(DigestsMatch(digest, upper));
    EXPECT_FALSE(DigestsMatch(digest, digest + " "));
    EXPECT_FALSE(DigestsMatch(digest, digest + "\n"));
    EXPECT_FALSE(DigestsMatch(digest, " " + digest));
    EXPECT_FALSE(DigestsMatch(digest, digest.substr(1)));
    EXPECT_FALSE(DigestsMatch("", digest));
    // '@' and '`' sit next to the letters in ASCII; only A-Z fold.
    EXPECT_FALSE(DigestsMatch("a@", "a`"));
}

TEST(VerificationLines, VerifiedAndMismatchForms) {
    EXPECT_EQ(VerificationLines("SDK archive", "ab", "ab", true),
              (std::vector<std::string>{"SHA-256 verified for SDK archive: ab"}));
    EXPECT_EQ(VerificationLines("SDK archive", "ab", "", false),
              (std::vector<std::string>{"ERROR: SHA-256 mismatch for SDK archive", "  expected: ab", "  actual:   "}));
}
