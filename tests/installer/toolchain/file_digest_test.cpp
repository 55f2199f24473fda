#include "installer/toolchain/file_digest.h"

#include "installer/log/install_log.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

const char* const kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const char* const kAbcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// One million 'a' characters: a standard SHA-256 test vector, spanning 16 read blocks.
const char* const kMillionADigest = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}

std::string LoggedSince(size_t offset) { return LogTextSnapshot().substr(offset); }

}  // namespace

TEST(Sha256File, KnownDigests) {
    TempDir dir;
    WriteFileBytes(dir / "empty", "");
    WriteFileBytes(dir / "abc", "abc");
    WriteFileBytes(dir / "million", std::string(1000000, 'a'));
    EXPECT_EQ(Sha256File(dir / "empty"), kEmptyDigest);
    EXPECT_EQ(Sha256File(dir / "abc"), kAbcDigest);
    EXPECT_EQ(Sha256File(dir / "million"), kMillionADigest);
    EXPECT_EQ(Sha256File(dir / "missing"), "");
}

TEST(Sha256File, ALargeGeneratedFileGivesItsKnownDigest) {
    // 80 full read blocks and a partial one; the digests were computed outside
    // the installer (Python's hashlib) from the same generator.
    TempDir dir;
    std::string data(5 * 1024 * 1024 + 123, '\0');
    uint32_t state = 12345;
    for (char& c : data) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    WriteFileBytes(dir / "big", data);
    EXPECT_EQ(Sha256File(dir / "big"), "8bd35ef5c4e42ef902019e2c673d29518a2feba35f597259b58e42f009cba75f");
    data[65536] ^= 1;  // the first byte of the second block
    WriteFileBytes(dir / "changed", data);
    EXPECT_EQ(Sha256File(dir / "changed"), "821b6e7d6cb431ae47aace340d7940d905f92285f338c62dd638f28bdfe02b82");
}

TEST(VerifySha256, MatchesIgnoringCaseAndLogsTheVerifiedLine) {
    TempDir dir;
    WriteFileBytes(dir / "abc", "abc");
    const size_t before = LogTextSnapshot().size();
    EXPECT_TRUE(VerifySha256(dir / "abc", Upper(kAbcDigest), "test file"));
    EXPECT_EQ(LoggedSince(before), std::string("SHA-256 verified for test file: ") + kAbcDigest + "\r\n");
}

TEST(VerifySha256, MismatchAndMissingFileLogThreeLines) {
    TempDir dir;
    WriteFileBytes(dir / "abc", "abc");
    const std::string withSpace = std::string(kAbcDigest) + " ";

    size_t before = LogTextSnapshot().size();
    EXPECT_FALSE(VerifySha256(dir / "abc", withSpace, "test file"));
    EXPECT_EQ(LoggedSince(before), "ERROR: SHA-256 mismatch for test file\r\n  expected: " + withSpace +
                                       "\r\n  actual:   " + kAbcDigest + "\r\n");

    before = LogTextSnapshot().size();
    EXPECT_FALSE(VerifySha256(dir / "missing", kAbcDigest, "gone"));
    EXPECT_EQ(LoggedSince(before), std::string("ERROR: SHA-256 mismatch for gone\r\n  expected: ") + kAbcDigest +
                                       "\r\n  actual:   \r\n");
}

TEST(VerifySha256, EmptyExpectedDigestSkipsTheFileAndTheLog) {
    const size_t before = LogTextSnapshot().size();
    EXPECT_TRUE(VerifySha256("C:\\does\\not\\exist.bin", "", "anything"));
    EXPECT_EQ(LogTextSnapshot().size(), before);
}
