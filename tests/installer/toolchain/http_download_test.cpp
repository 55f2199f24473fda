/*
 * Downloads from the local test server and compares three things that must agree: the return value
 * with its DownloadResult, the sequence of progress calls, and the target file on disk. Bodies
 * follow the BodyBytes pattern, so lost or swapped chunks show up as a content difference. The
 * tests pin down when the target is touched: a failure before the body leaves an existing file as
 * it was, while a short or cancelled body removes it. The last argument of HttpDownload is the
 * number of redirects it may follow.
 */
#include "installer/toolchain/http_download.h"

#include "common/win32_text.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/support/win_test_support.h"

#include <winhttp.h>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::pair<uint64_t, uint64_t>>;

// The callback keeps a reference to `calls`, so the vector has to outlive the download.
ProgressCallback Recorder(Calls& calls) {
    return [&calls](uint64_t received, uint64_t total) { calls.emplace_back(received, total); };
}

// Every call reports the same total and more bytes than the one before; the last one reports `size`.
void ExpectSteadyProgress(const Calls& calls, uint64_t size, uint64_t total) {
    // ASSERT leaves only this helper, which is enough to keep calls.back() away from an empty
    // vector; the calling test goes on.
    ASSERT_FALSE(calls.empty());
    // Starting from 0 with a strict comparison also rules out a first call that reports no bytes.
    uint64_t previous = 0;
    for (const auto& [received, reported] : calls) {
        EXPECT_GT(received, previous);
        EXPECT_EQ(reported, total);
        previous = received;
    }
    EXPECT_EQ(calls.back().first, size);
}

}  // namespace

TEST(HttpDownload, BodyWithAndWithoutContentLength) {
    TempDir dir;
    const uint64_t size = 300000;  // several 64 KiB chunks
    for (const bool withLength : {true, false}) {
        SCOPED_TRACE(withLength ? "with length" : "without length");
        const std::string target = dir / (withLength ? "with.bin" : "without.bin");
        // 300000 bytes are four full chunks of 65536 and a rest of 37856, so both full and partial
        // chunks are written.
        const std::string url = ServerUrl((withLength ? "/bytes/" : "/nolength/") + std::to_string(size));
        Calls calls;
        DownloadResult result;
        // A null cancel flag is allowed and means that nothing can stop the download.
        ASSERT_TRUE(HttpDownload(url, target, Recorder(calls), nullptr, result, 6)) << result.error;
        EXPECT_TRUE(result.ok);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.receivedBytes, size);
        // A total of 0 stands for an unknown length, in the result as well as in the progress
        // calls.
        EXPECT_EQ(result.totalBytes, withLength ? size : 0);
        ExpectSteadyProgress(calls, size, withLength ? size : 0);
        EXPECT_EQ(ReadFileBytes(target), BodyBytes(size));
    }
}

TEST(HttpDownload, EmptyBodyLeavesAnEmptyFileAndNoCallback) {
    TempDir dir;
    Calls calls;
    DownloadResult result;
    ASSERT_TRUE(HttpDownload(ServerUrl("/bytes/0"), dir / "empty.bin", Recorder(calls), nullptr, result, 6));
    // The file has to exist although no chunk ever arrived, so its creation cannot depend on a
    // first write.
    EXPECT_TRUE(FileExists(dir / "empty.bin"));
    EXPECT_EQ(ReadFileBytes(dir / "empty.bin"), "");
    EXPECT_TRUE(calls.empty());
}

TEST(HttpDownload, FailuresBeforeTheBodyLeaveTheTargetAlone) {
    TempDir dir;
    const std::string closed = ClosedPortUrl("/bytes/10");
    // The cases are refused at different points: by status after an answer, by the connection, and
    // by the URL before anything is sent. Status 204 belongs to the success range and still fails.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ServerUrl("/status/404"), "HTTP 404 for " + ServerUrl("/status/404")},
        {ServerUrl("/status/500?x=1"), "HTTP 500 for " + ServerUrl("/status/500?x=1")},
        {ServerUrl("/status/204"), "HTTP 204 for " + ServerUrl("/status/204")},
        {closed, "HTTP request failed for " + closed + ": " + Win32ErrorText(ERROR_WINHTTP_CANNOT_CONNECT)},
        {"ftp://127.0.0.1/file", "Unsupported URL scheme: ftp://127.0.0.1/file"},
        {"http:///file", "URL has no host: http:///file"},
    };
    for (const auto& [url, error] : cases) {
        SCOPED_TRACE(url);
        // Runs without a file at the target first, then with one, because "left alone" means not
        // created in the first case and not emptied in the second.
        for (const bool existing : {false, true}) {
            const std::string target = dir / "target.bin";
            if (existing) WriteFileBytes(target, "keep me");
            Calls calls;
            DownloadResult result;
            EXPECT_FALSE(HttpDownload(url, target, Recorder(calls), nullptr, result, 6));
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.cancelled);
            EXPECT_EQ(result.error, error);
            EXPECT_TRUE(calls.empty());
            if (existing) {
                EXPECT_EQ(ReadFileBytes(target), "keep me");
            } else {
                EXPECT_FALSE(FileExists(target));
            }
            // All cases share one path, so the file must go before the next URL starts its round
            // without an existing file. The call fails harmlessly when there is none.
            DeleteFileA(target.c_str());
        }
    }
}

TEST(HttpDownload, UnwritableTargetIsReportedAndNothingIsCreated) {
    TempDir dir;
    // The parent folder does not exist, and HttpDownload reports that instead of creating it. The
    // empty callback shows that progress reporting is optional.
    const std::string target = dir / "missing-folder\\file.bin";
    DownloadResult result;
    EXPECT_FALSE(HttpDownload(ServerUrl("/bytes/10"), target, {}, nullptr, result, 6));
    EXPECT_EQ(result.error, "Cannot write " + target + ": " + Win32ErrorText(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(DirectoryExists(dir / "missing-folder"));
}

TEST(HttpDownload, BodyShorterThanItsLengthFailsAndIsDeleted) {
    TempDir dir;
    const std::string target = dir / "short.bin";
    WriteFileBytes(target, "an older file of that name");
    Calls calls;
    DownloadResult result;
    // The server announces 2000 bytes and sends 1000. By then the older file has been overwritten,
    // so deleting the partial one leaves nothing under that name.
    EXPECT_FALSE(HttpDownload(ServerUrl("/short/2000/1000"), target, Recorder(calls), nullptr, result, 6));
    EXPECT_EQ(result.error, "Download incomplete (1000 of 2000 bytes)");
    EXPECT_EQ(result.receivedBytes, 1000u);
    EXPECT_EQ(result.totalBytes, 2000u);
    EXPECT_FALSE(result.cancelled);
    ExpectSteadyProgress(calls, 1000, 2000);
    EXPECT_FALSE(FileExists(target));
}

TEST(HttpDownload, CancelStopsAtTheNextChunkAndDeletesTheFile) {
    TempDir dir;
    const std::string target = dir / "slow.bin";
    std::atomic<bool> cancel{false};
    Calls calls;
    uint64_t receivedWhenCancelled = 0;
    const ProgressCallback cancelAfterSomeData = [&](uint64_t received, uint64_t total) {
        calls.emplace_back(received, total);
        // The flag is raised inside a progress call, once at least 8192 bytes are in. Checking
        // that it is still down keeps a later call from overwriting the recorded count, so an
        // extra chunk would show up as a difference below.
        if (received >= 8192 && !cancel.load()) {
            receivedWhenCancelled = received;
            cancel.store(true);
        }
    };
    DownloadResult result;
    EXPECT_FALSE(HttpDownload(ServerUrl("/slow/2000000"), target, cancelAfterSomeData, &cancel, result, 6));
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Cancelled");
    // Makes sure that the threshold was reached; without it the next comparison could pass as 0
    // against 0.
    ASSERT_GT(receivedWhenCancelled, 0u);
    // Not one more chunk was read after the flag went up.
    EXPECT_EQ(result.receivedBytes, receivedWhenCancelled);
    EXPECT_EQ(calls.back().first, receivedWhenCancelled);
    EXPECT_FALSE(FileExists(target));
}

TEST(HttpDownload, CancelBeforeTheFirstChunkReadsNothing) {
    TempDir dir;
    const std::string target = dir / "never.bin";
    std::atomic<bool> cancel{true};
    Calls calls;
    DownloadResult result;
    EXPECT_FALSE(HttpDownload(ServerUrl("/bytes/5000"), target, Recorder(calls), &cancel, result, 6));
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.error, "Cancelled");
    EXPECT_EQ(result.receivedBytes, 0u);
    // The length is known although no body byte was read: the request was made and its headers
    // evaluated before the flag was looked at.
    EXPECT_EQ(result.totalBytes, 5000u);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(FileExists(target));
}

// Wine's WinHTTP follows 301, 302 and 307 itself under the default policy,
// and resolves only absolute and host-relative Locations rightly when it does;
// it hands 303 and 308 back, so those hops go through HttpDownload's own
// redirect handling, which takes every Location form.
TEST(HttpDownload, RedirectChainsArriveWhole) {
    TempDir dir;
    const std::vector<std::pair<int, std::vector<const char*>>> cases = {
        {301, {"absolute", "host"}},
        {302, {"absolute", "host"}},
        {307, {"absolute", "host"}},
        {303, {"absolute", "scheme", "host", "relative"}},
        {308, {"absolute", "scheme", "host", "relative"}},
    };
    for (const auto& [code, kinds] : cases) {
        for (const char* kind : kinds) {
            // The last two parts of the path are the body size and the number of redirects before
            // it. 70000 bytes need more than one 64 KiB chunk.
            const std::string url = ServerUrl("/redirect/" + std::to_string(code) + "/" + kind + "/70000/3");
            SCOPED_TRACE(url);
            const std::string target = dir / "redirected.bin";
            DownloadResult result;
            ASSERT_TRUE(HttpDownload(url, target, {}, nullptr, result, 6)) << result.error;
            // Only the final body is counted; nothing from the redirect answers is added.
            EXPECT_EQ(result.receivedBytes, 70000u);
            EXPECT_EQ(result.totalBytes, 70000u);
            EXPECT_EQ(ReadFileBytes(target), BodyBytes(70000));
            // Without this a later URL could pass on the file left by the one before it.
            DeleteFileA(target.c_str());
        }
    }
}

TEST(HttpDownload, SixRedirectsAreFollowedAndASeventhFails) {
    TempDir dir;
    const std::string target = dir / "target.bin";
    DownloadResult result;
    // The count in the path falls by one with each hop: 6, 5, 4, 3, 2, 1, then the body, which
    // makes six redirects and just fits the limit.
    ASSERT_TRUE(HttpDownload(ServerUrl("/redirect/308/relative/100/6"), target, {}, nullptr, result, 6))
        << result.error;
    EXPECT_EQ(ReadFileBytes(target), BodyBytes(100));

    WriteFileBytes(target, "keep me");
    // Starting at 7, six hops lead to the URL ending in 1, and its answer is the seventh redirect.
    // The same result object is used again, so the error must come from this call.
    EXPECT_FALSE(HttpDownload(ServerUrl("/redirect/308/relative/100/7"), target, {}, nullptr, result, 6));
    // The URL that answered with the seventh redirect.
    EXPECT_EQ(result.error, "Too many HTTP redirects for " + ServerUrl("/redirect/308/relative/100/1"));
    EXPECT_EQ(ReadFileBytes(target), "keep me");

    const std::string url = ServerUrl("/redirect/303/host/100/1");
    // With a limit of 0 the very first redirect fails, and the URL in the message is the one that
    // was passed in.
    EXPECT_FALSE(HttpDownload(url, target, {}, nullptr, result, 0));
    EXPECT_EQ(result.error, "Too many HTTP redirects for " + url);
}

TEST(HttpDownload, RedirectWithoutLocationIsAnError) {
    // Wine's WinHTTP fails 301, 302 and 307 without a Location inside
    // WinHttpReceiveResponse; 303 and 308 reach HttpDownload.
    TempDir dir;
    const std::string target = dir / "target.bin";
    WriteFileBytes(target, "keep me");
    for (const int code : {303, 308}) {
        const std::string url = ServerUrl("/redirect-nolocation/" + std::to_string(code));
        DownloadResult result;
        EXPECT_FALSE(HttpDownload(url, target, {}, nullptr, result, 6));
        EXPECT_EQ(result.error, "HTTP redirect without a Location header: " + url);
        EXPECT_EQ(ReadFileBytes(target), "keep me");
    }
}
