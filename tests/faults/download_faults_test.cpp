// Downloads from the local test server onto a small disk that fills up, that
// is read-only, or that is taken away in the middle of the transfer: the
// download's error text, and no partial file left behind.

#include "installer/toolchain/cached_download.h"

#include "common/win32_text.h"
#include "installer/core/install_options.h"
#include "installer/toolchain/visual_studio_win32.h"
#include "tests/faults/test_disk.h"
#include "tests/installer/log/logged_lines.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

const char kLabel[] = "test archive";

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
    const std::string reason = "Disk write failed: " + Win32ErrorText(ERROR_DISK_FULL);

    EXPECT_EQ(Failure([&] { DownloadFile(url, target, kLabel, 0, 100); }),
              std::make_pair(20, std::string("Download failed for ") + kLabel + ": " + reason));
    EXPECT_FALSE(FileExists(target));
    EXPECT_EQ(FolderListing(folder), "");

    // The cached download: a stale cache file and both mirrors fail the same way.
    WriteFileBytes(target, "stale");
    const size_t before = LogSize();
    EXPECT_EQ(Failure([&] {
                  DownloadCached({url, ServerUrl("/bytes/6000000?t=full-disk-2")}, target, kLabel, 0, 100,
                                 std::string(64, '0'));
              }),
              std::make_pair(22, std::string("Could not download ") + kLabel + ": Download failed for " + kLabel +
                                     ": " + reason));
    EXPECT_NE(LogTextSince(before).find("Retrying with the next mirror..."), std::string::npos);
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
    EXPECT_TRUE(message == prefix + Win32ErrorText(ERROR_WRITE_PROTECT) ||
                message == prefix + Win32ErrorText(ERROR_ACCESS_DENIED))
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
    const size_t before = LogSize();
    const auto [code, message] = Failure([&] {
        DownloadCached({ServerUrl("/slow/240000?t=drive-gone"), ServerUrl("/bytes/4096?t=drive-gone-2")}, target,
                       kLabel, 0, 100, std::string(64, '0'));
    });
    take_away.join();
    EXPECT_EQ(code, 22);
    EXPECT_EQ(message, std::string("Could not download ") + kLabel + ": Download failed for " + kLabel +
                           ": Cannot write " + target + ": " + Win32ErrorText(ERROR_PATH_NOT_FOUND));
    const std::string log = LogTextSince(before);
    EXPECT_EQ(log.find("Using cached download"), std::string::npos) << log;
    EXPECT_FALSE(FileExists(target));
}

// The bootstrapper's disk goes the moment the download opens the file: the
// download still completes into the open file, but the signature check and
// the delete that follow find nothing by its path. The message must not say
// that the refused file was deleted.
TEST(DownloadDiskFaults, ARefusedBootstrapperThatCannotBeDeletedIsNotCalledDeleted) {
    SKIP_WITHOUT_AGENT();
    TestDisk disk("4m");
    ASSERT_TRUE(disk.ok());
    const std::string folder = disk.path("temp");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    VisualStudioConstants constants = BuiltInVisualStudioConstants();
    constants.vswhereCandidates = {folder + "\\Installer\\vswhere.exe"};
    constants.bootstrapperUrl = ServerUrl("/bytes/4096?t=bootstrapper");
    constants.bootstrapperFile = folder + "\\vs_BuildTools.exe";
    std::string refusal;
    const std::string watch = disk.remove_when_opened(folder, "vs_BuildTools.exe", refusal);
    if (!refusal.empty()) GTEST_SKIP() << "no file-open watch here: " << refusal;

    const bool offline = installOptions.offlineMode;
    installOptions.offlineMode = false;
    const auto [code, message] = Failure([&] { EnsureVisualStudio(constants); });
    installOptions.offlineMode = offline;
    EXPECT_TRUE(WaitForOpenWatch(watch, 1000)) << "the drive went when the download opened the file";
    EXPECT_EQ(code, 23) << message;
    EXPECT_NE(message.find("); it was not started but could not be deleted (" + constants.bootstrapperFile + ": "),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("deleted and not started"), std::string::npos) << message;
}
