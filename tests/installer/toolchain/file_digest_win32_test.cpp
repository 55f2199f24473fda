#include "installer/toolchain/file_digest_win32.h"

#include "common/win_handles.h"
#include "installer/log/install_log.h"
#include "tests/installer/log/logged_lines.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const char* const kEmptyDigest = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
const char* const kAbcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
// One million 'a' characters: a standard SHA-256 test vector, spanning 16 read blocks.
const char* const kMillionADigest = "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0";

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return text;
}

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

// A named pipe is a file whose reads fail once its writer has gone: here after
// more than one read block, so that the part before the failure was hashed.
TEST(Sha256File, AReadFailingMidwayFailsWithThatReadsError) {
    const std::string name = "\\\\.\\pipe\\zelvor-digest-" + std::to_string(GetCurrentProcessId());
    UniqueFileHandle pipe(
        CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 1 << 20, 0, 0, nullptr));
    ASSERT_TRUE(pipe) << GetLastError();
    std::thread writer([&pipe] {
        if (!ConnectNamedPipe(pipe.get(), nullptr) && GetLastError() != ERROR_PIPE_CONNECTED) {
            ADD_FAILURE() << "ConnectNamedPipe: " << GetLastError();
            pipe.reset();  // the reader then fails at once instead of waiting forever
            return;
        }
        const std::string data(200000, 'a');
        DWORD put = 0;
        EXPECT_TRUE(WriteFile(pipe.get(), data.data(), static_cast<DWORD>(data.size()), &put, nullptr));
        EXPECT_TRUE(FlushFileBuffers(pipe.get()));
        pipe.reset();
    });
    SetLastError(0);
    EXPECT_EQ(Sha256File(name), "");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BROKEN_PIPE));
    writer.join();
}

TEST(VerifySha256, MatchesIgnoringCaseAndLogsTheVerifiedLine) {
    TempDir dir;
    WriteFileBytes(dir / "abc", "abc");
    const size_t before = LogSize();
    EXPECT_TRUE(VerifySha256(dir / "abc", Upper(kAbcDigest), "test file"));
    EXPECT_EQ(LogTextSince(before), std::string("SHA-256 verified for test file: ") + kAbcDigest + "\r\n");
}

TEST(VerifySha256, MismatchAndMissingFileLogThreeLines) {
    TempDir dir;
    WriteFileBytes(dir / "abc", "abc");
    const std::string withSpace = std::string(kAbcDigest) + " ";

    size_t before = LogSize();
    EXPECT_FALSE(VerifySha256(dir / "abc", withSpace, "test file"));
    EXPECT_EQ(LogTextSince(before), "ERROR: SHA-256 mismatch for test file\r\n  expected: " + withSpace +
                                        "\r\n  actual:   " + kAbcDigest + "\r\n");

    before = LogSize();
    EXPECT_FALSE(VerifySha256(dir / "missing", kAbcDigest, "gone"));
    EXPECT_EQ(LogTextSince(before),
              std::string("ERROR: SHA-256 mismatch for gone\r\n  expected: ") + kAbcDigest + "\r\n  actual:   \r\n");
}

TEST(VerifySha256, EmptyExpectedDigestSkipsTheFileAndTheLog) {
    const size_t before = LogSize();
    EXPECT_TRUE(VerifySha256("C:\\does\\not\\exist.bin", "", "anything"));
    EXPECT_EQ(LogSize(), before);
}
