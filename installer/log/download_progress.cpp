#include "installer/log/download_progress.h"

#include <cstdio>

namespace {
constexpr uint64_t kThrottleMs = 250;
constexpr size_t kStatusBufferSize = 320;
}  // namespace

std::string FormatMegabytes(uint64_t bytes) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f MB", static_cast<double>(bytes) / 1048576.0);
    return buffer;
}

std::optional<DownloadProgressUpdate> NextDownloadProgress(DownloadProgressState& state, uint64_t received,
                                                           uint64_t total, uint64_t now) {
    if (now - state.lastUpdateTick < kThrottleMs && received != total) return std::nullopt;
    state.lastUpdateTick = now;

    const double elapsedSeconds = static_cast<double>(now - state.startTick) / 1000.0;
    const double speed = elapsedSeconds > 0.1 ? (static_cast<double>(received) / 1048576.0) / elapsedSeconds : 0.0;

    int32_t position = state.progressStart;
    if (total != 0) {
        position += static_cast<int32_t>(static_cast<double>(state.progressEnd - state.progressStart) *
                                         static_cast<double>(received) / static_cast<double>(total));
    } else if (received != 0) {
        position += 1;
    }

    char status[kStatusBufferSize];
    if (total != 0) {
        std::snprintf(status, sizeof status, "Downloading %s: %s / %s (%.1f MB/s)", state.displayName.c_str(),
                      FormatMegabytes(received).c_str(), FormatMegabytes(total).c_str(), speed);
    } else {
        std::snprintf(status, sizeof status, "Downloading %s: %s (%.1f MB/s)", state.displayName.c_str(),
                      FormatMegabytes(received).c_str(), speed);
    }
    return DownloadProgressUpdate{position, status};
}
