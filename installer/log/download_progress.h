#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "%.1f MB" of bytes / 1048576.
std::string FormatMegabytes(uint64_t bytes);

// What one download's reporter keeps between calls.
struct DownloadProgressState {
    std::string displayName;
    uint64_t startTick = 0;
    uint64_t lastUpdateTick = 0;
    int32_t progressStart = 0;
    int32_t progressEnd = 0;
};

struct DownloadProgressUpdate {
    int32_t position;
    std::string status;
};

// The bar position and status line for one callback at tick `now`, or nothing
// while the 250 ms throttle holds it back. A completed download always shows.
std::optional<DownloadProgressUpdate> NextDownloadProgress(DownloadProgressState& state, uint64_t received,
                                                           uint64_t total, uint64_t now);
