#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// What one download attempt produced; describes only the last redirect hop.
struct DownloadResult {
    bool ok = false;
    bool cancelled = false;
    std::string error;
    uint64_t totalBytes = 0;  // Content-Length, 0 when the response had none
    uint64_t receivedBytes = 0;
};

// Called after each written chunk with (received, total); total 0 when unknown.
using ProgressCallback = std::function<void(uint64_t received, uint64_t total)>;

// One GET of `url` streamed into `target`, following at most `redirectsLeft`
// redirects. Never throws. Returns result.ok. A failure after the target was
// created deletes it; a status other than 200 never touches it.
[[nodiscard]] bool HttpDownload(const std::string& url, const std::string& target, const ProgressCallback& progress,
                                const std::atomic<bool>* cancel, DownloadResult& result, int redirectsLeft);
