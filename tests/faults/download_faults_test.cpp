// Downloads from the local test server onto a small disk that fills up, that
// is read-only, or that is taken away in the middle of the transfer: the
// download's error text, and no partial file left behind.

#include "installer/log/install_log.h"
#include "installer/toolchain/cached_download.h"
#include "tests/faults/test_disk.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace {

const char kLabel[] = "test archive";

#define SKIP_WITHOUT_AGENT()                                                        \
    if (const std::string reason = FaultAgentUnavailable(); !reason.empty()) { \
        GTEST_SKIP() << reason;                                                     \
    }

std::string SystemText(DWORD code) {
    char* buffer = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length ? std::string(buffer, length) : std::string();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

template <typename Call>
std::pair<int32_t, std::string> Failure(Call call) {
    try {
        call();
    } catch (const InstallError& error) {
        return {error.code(), error.message()};
    }
    ADD_FAILURE() << "no InstallError was thrown";
    return {0, ""};
}

// Whatever is left in the folder, for a failure message.
std::string FolderListing(const std::string& folder) {
    std::string listing;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return listing;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") listing += name + " ";
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return listing;
}

}  // namespace

TEST(DownloadDiskFaults, AFullDiskFailsTheDownloadAndLeavesNoPartialFile) {
    SKIP_WITHOUT_AGENT();
    TestDisk disk("4m");
    ASSERT_TRUE(disk.ok());
    const std::string folder = disk.path("downloads");
    const std::string target = folder + "\\file.bin";
    const std::string url = ServerUrl("/bytes/8388608?t=full-disk");
    const std::string reason = "Disk write failed: " + SystemText(ERROR_DISK_FULL);

    EXPECT_EQ(Failure([&] { DownloadFile(url, target, kLabel, 0, 100); }),
              std::make_pair(20, std::string("Download failed for ") + kLabel + ": " + reason));
    EXPECT_FALSE(FileExists(target));
    EXPECT_EQ(FolderListing(folder), "");

    // The cached download: a stale cache file and both mirrors fail the same way.
    WriteFileBytes(target, "stale");
    const size_t before = LogTextSnapshot().size();
    EXPECT_EQ(Failure([&] {
                  DownloadCached({url, ServerUrl("/bytes/6000000?t=full-disk-2")}, target, kLabel, 0, 100,
                                 std::string(64, '0'));
              }),
              std::make_pair(22, std::string("Could not download ") + kLabel + ": Download failed for " + kLabel +
                                     ": " + reason));
    EXPECT_NE(LogTextSnapshot().substr(before).find("Retrying with the next mirror..."), std::string::npos);
    EXPECT_EQ(FolderListing(folder), "") << "neither the stale file nor a partial one is left";
}

TEST(DownloadDiskFaults, AReadOnlyCacheFolderIsNamedInTheError) {
    SKIP_WITHOUT_AGENT();
    TestDisk disk("4m");
    ASSERT_TRUE(disk.ok());
    const std::string folder = disk.path("downloads");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    disk.make_read_only();
    const std::string target = folder + "\\file.bin";
    const auto [code, message] =
        Failure([&] { DownloadFile(ServerUrl("/bytes/4096?t=read-only"), target, kLabel, 0, 100); });
    EXPECT_EQ(code, 20);
    const std::string prefix = std::string("Download failed for ") + kLabel + ": Cannot write " + target + ": ";
    EXPECT_TRUE(message == prefix + SystemText(ERROR_WRITE_PROTECT) || message == prefix + SystemText(ERROR_ACCESS_DENIED))
        << message;
    EXPECT_FALSE(FileExists(target));
}

// Linux keeps an open file of a lazily unmounted disk writable, so the
// transfer itself may end; what follows it on the vanished drive must fail:
// the digest check, then the next mirror, and nothing is reported as done.
TEST(DownloadDiskFaults, ADriveTakenAwayMidTransferFailsTheCachedDownload) {
    SKIP_WITHOUT_AGENT();
    TestDisk disk("16m");
    ASSERT_TRUE(disk.ok());
    const std::string folder = disk.path("downloads");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string target = folder + "\\file.bin";
    // 4 KiB every 50 ms: about 3 s of transfer.
    std::thread take_away([&] {
        for (int i = 0; i < 500 && !FileExists(target); ++i) Sleep(10);
        Sleep(300);
        disk.remove();
    });
    const size_t before = LogTextSnapshot().size();
    const auto [code, message] = Failure([&] {
        DownloadCached({ServerUrl("/slow/240000?t=drive-gone"), ServerUrl("/bytes/4096?t=drive-gone-2")}, target,
                       kLabel, 0, 100, std::string(64, '0'));
    });
    take_away.join();
    EXPECT_EQ(code, 22);
    EXPECT_EQ(message, std::string("Could not download ") + kLabel + ": Download failed for " + kLabel +
                           ": Cannot write " + target + ": " + SystemText(ERROR_PATH_NOT_FOUND));
    const std::string log = LogTextSnapshot().substr(before);
    EXPECT_EQ(log.find("Using cached download"), std::string::npos) << log;
    EXPECT_FALSE(FileExists(target));
}
