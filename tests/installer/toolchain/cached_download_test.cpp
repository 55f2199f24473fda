#include "installer/toolchain/cached_download.h"

#include "installer/core/install_state.h"
#include "installer/log/install_log.h"
#include "installer/toolchain/file_digest_win32.h"
#include "tests/installer/log/logged_lines.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

const char kLabel[] = "test archive";

// The SHA-256 of the server's first `size` body bytes.
std::string BodyDigest(size_t size) {
    TempDir dir;
    WriteFileBytes(dir / "body", BodyBytes(size));
    return Sha256File(dir / "body");
}

}  // namespace

TEST(LocalAppDataDir, IsTheUsersExistingFolder) {
    const std::string folder = LocalAppDataDir();
    EXPECT_NE(folder, "C:\\Users\\Public");
    EXPECT_TRUE(DirectoryExists(folder)) << folder;
}

TEST(DownloadFile, LogsTheDownloadAndItsSize) {
    TempDir dir;
    const std::string url = ServerUrl("/bytes/1048576");
    const std::string target = dir / "new\\folder\\file.bin";
    const size_t before = LogSize();
    DownloadFile(url, target, kLabel, 10, 20);
    EXPECT_EQ(LinesSince(before), DownloadLines(kLabel, url, target, "1.0 MB"));
    EXPECT_EQ(ReadFileBytes(target), BodyBytes(1048576));
}

TEST(DownloadFile, FailureAndCancellationCodes) {
    TempDir dir;
    const std::string url = ServerUrl("/status/404");
    const std::string target = dir / "file.bin";
    EXPECT_EQ(Failure([&] { DownloadFile(url, target, kLabel, 0, 100); }),
              std::make_pair(20, std::string("Download failed for ") + kLabel + ": HTTP 404 for " + url));
    {
        CancelSoon cancel;
        EXPECT_EQ(Failure([&] { DownloadFile(ServerUrl("/slow/2000000"), target, kLabel, 0, 100); }),
                  std::make_pair(-1, std::string("Cancelled")));
    }
    EXPECT_FALSE(FileExists(target));
}

TEST(DownloadCached, MatchingCachedFileIsUsedWithoutARequest) {
    TempDir dir;
    const std::string target = dir / "cached.bin";
    WriteFileBytes(target, BodyBytes(3000));
    const std::string digest = BodyDigest(3000);
    const std::string mirror = "/bytes/3000?t=cache-match";
    const size_t before = LogSize();
    DownloadCached({ServerUrl(mirror)}, target, kLabel, 0, 100, digest);
    EXPECT_EQ(LinesSince(before),
              (std::vector<std::string>{std::string("SHA-256 verified for ") + kLabel + ": " + digest,
                                        "Using cached download: " + target}));
    EXPECT_EQ(ServerRequestCount(mirror), 0);
}

TEST(DownloadCached, CachedFileWithAWrongDigestIsDownloadedAgain) {
    TempDir dir;
    const std::string target = dir / "cached.bin";
    WriteFileBytes(target, "stale");
    const std::string staleDigest = Sha256File(target);
    const std::string digest = BodyDigest(3000);
    const std::string mirror = "/bytes/3000?t=cache-stale";
    const size_t before = LogSize();
    DownloadCached({ServerUrl(mirror)}, target, kLabel, 0, 100, digest);
    EXPECT_EQ(LinesSince(before), Concat({MismatchLines(kLabel, digest, staleDigest),
                                          DownloadLines(kLabel, ServerUrl(mirror), target, "0.0 MB"),
                                          {std::string("SHA-256 verified for ") + kLabel + ": " + digest}}));
    EXPECT_EQ(ReadFileBytes(target), BodyBytes(3000));
    EXPECT_EQ(ServerRequestCount(mirror), 1);
}

TEST(DownloadCached, SecondMirrorServesWhenTheFirstAnswers404) {
    TempDir dir;
    const std::string target = dir / "file.bin";
    const std::string first = ServerUrl("/status/404?t=two-mirrors");
    const std::string second = ServerUrl("/bytes/4000?t=two-mirrors");
    const std::string digest = BodyDigest(4000);
    const size_t before = LogSize();
    DownloadCached({first, second}, target, kLabel, 0, 100, digest);
    EXPECT_EQ(LinesSince(before),
              Concat({{std::string("Downloading ") + kLabel, "  from: " + first, "  to:   " + target,
                       std::string("WARNING: Download failed for ") + kLabel + ": HTTP 404 for " + first,
                       "Retrying with the next mirror..."},
                      DownloadLines(kLabel, second, target, "0.0 MB"),
                      {std::string("SHA-256 verified for ") + kLabel + ": " + digest}}));
    EXPECT_EQ(ReadFileBytes(target), BodyBytes(4000));
}

TEST(DownloadCached, SingleFailingMirrorGivesCode22AndKeepsTheCachedFile) {
    TempDir dir;
    const std::string target = dir / "file.bin";
    WriteFileBytes(target, "stale");
    const std::string staleDigest = Sha256File(target);
    const std::string mirror = ServerUrl("/status/404?t=single");
    const std::string digest = BodyDigest(10);
    const size_t before = LogSize();
    const std::string failure = std::string("Download failed for ") + kLabel + ": HTTP 404 for " + mirror;
    EXPECT_EQ(Failure([&] { DownloadCached({mirror}, target, kLabel, 0, 100, digest); }),
              std::make_pair(22, std::string("Could not download ") + kLabel + ": " + failure));
    EXPECT_EQ(LinesSince(before), Concat({MismatchLines(kLabel, digest, staleDigest),
                                          {std::string("Downloading ") + kLabel, "  from: " + mirror,
                                           "  to:   " + target, "WARNING: " + failure}}));
    EXPECT_EQ(ReadFileBytes(target), "stale");
}

TEST(DownloadCached, MirrorWithAWrongDigestIsDeletedAndTheNextOneTried) {
    TempDir dir;
    const std::string target = dir / "file.bin";
    const std::string wrong = ServerUrl("/bytes/1000?t=wrong-digest");
    const std::string right = ServerUrl("/bytes/2000?t=wrong-digest");
    const std::string digest = BodyDigest(2000);
    const std::string integrity = std::string("Downloaded ") + kLabel + " failed its integrity check.";
    size_t before = LogSize();
    DownloadCached({wrong, right}, target, kLabel, 0, 100, digest);
    EXPECT_EQ(LinesSince(before), Concat({DownloadLines(kLabel, wrong, target, "0.0 MB"),
                                          MismatchLines(kLabel, digest, BodyDigest(1000)),
                                          {"WARNING: " + integrity, "Retrying with the next mirror..."},
                                          DownloadLines(kLabel, right, target, "0.0 MB"),
                                          {std::string("SHA-256 verified for ") + kLabel + ": " + digest}}));
    EXPECT_EQ(ReadFileBytes(target), BodyBytes(2000));

    // The only mirror delivers the wrong file: it does not stay behind.
    DeleteFileA(target.c_str());
    EXPECT_EQ(Failure([&] { DownloadCached({wrong}, target, kLabel, 0, 100, digest); }),
              std::make_pair(22, std::string("Could not download ") + kLabel + ": " + integrity));
    EXPECT_FALSE(FileExists(target));
}

TEST(DownloadCached, CancelDuringTheFirstMirrorTriesNoOther) {
    TempDir dir;
    const std::string target = dir / "file.bin";
    const std::string second = "/bytes/10?t=cancel-second";
    const std::string third = "/bytes/10?t=cancel-third";
    const size_t before = LogSize();
    {
        CancelSoon cancel;
        EXPECT_EQ(Failure([&] {
                      DownloadCached({ServerUrl("/slow/2000000?t=cancel-first"), ServerUrl(second), ServerUrl(third)},
                                     target, kLabel, 0, 100, BodyDigest(10));
                  }),
                  std::make_pair(-1, std::string("Cancelled")));
    }
    EXPECT_EQ(ServerRequestCount("/slow/2000000?t=cancel-first"), 1);
    EXPECT_EQ(ServerRequestCount(second), 0);
    EXPECT_EQ(ServerRequestCount(third), 0);
    EXPECT_EQ(LinesSince(before).size(), 3u);  // the first mirror's three start lines, no warning
    EXPECT_FALSE(FileExists(target));
}

TEST(DownloadCached, EmptyMirrorListGivesCode22WithNothingAfterTheColon) {
    TempDir dir;
    EXPECT_EQ(Failure([&] { DownloadCached({}, dir / "file.bin", kLabel, 0, 100, BodyDigest(10)); }),
              std::make_pair(22, std::string("Could not download ") + kLabel + ": "));
}

TEST(DownloadCached, EmptyDigestTakesAnyCachedFileAndAnyDownload) {
    TempDir dir;
    const std::string target = dir / "file.bin";
    const std::string mirror = "/bytes/10?t=no-digest";
    DownloadCached({ServerUrl(mirror)}, target, kLabel, 0, 100, "");
    EXPECT_EQ(ReadFileBytes(target), BodyBytes(10));
    WriteFileBytes(target, "anything");
    DownloadCached({ServerUrl(mirror)}, target, kLabel, 0, 100, "");
    EXPECT_EQ(ReadFileBytes(target), "anything");
    EXPECT_EQ(ServerRequestCount(mirror), 1);
}
