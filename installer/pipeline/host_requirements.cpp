#include "installer/pipeline/host_requirements.h"

#include "installer/log/download_progress.h"

#include <algorithm>

namespace {
constexpr uint64_t kLowMemoryMb = 6000;
constexpr uint64_t kOneJobMaxMb = 8192;
constexpr uint64_t kTwoJobsMaxMb = 16384;
constexpr int32_t kJobCeiling = 8;
constexpr uint64_t kLowDiskMb = 9000;
}  // namespace

int32_t ChooseJobCount(int32_t setting, const HostFacts& facts) {
    if (setting > 0) return setting;
    if (facts.totalRamMb <= kOneJobMaxMb) return 1;
    if (facts.totalRamMb <= kTwoJobsMaxMb) return 2;
    return std::clamp(facts.logicalCores - 1, 1, kJobCeiling);
}

std::vector<std::string> HostReportLines(const HostFacts& facts, int32_t jobs) {
    std::vector<std::string> lines;
    lines.push_back("Host: RAM=" + std::to_string(facts.totalRamMb) + " MB (free " + std::to_string(facts.availRamMb) +
                    " MB), logical cores=" + std::to_string(facts.logicalCores));
    if (facts.totalRamMb < kLowMemoryMb) {
        lines.push_back("WARNING: Low system RAM. Build concurrency is limited to 1 job.");
    }
    lines.push_back("Build concurrency: " + std::to_string(jobs) + " job(s)");
    return lines;
}

std::vector<std::string> FreeSpaceLines(uint64_t freeMb) {
    std::vector<std::string> lines;
    lines.push_back("Free space on the install volume: " + FormatMegabytes(freeMb * 1048576));
    if (freeMb < kLowDiskMb) {
        lines.push_back("WARNING: less than 9 GB free. An install needs roughly 12 GB (game data + build workspace).");
    }
    return lines;
}

std::string FreeSpaceQueryPath(std::string path, const std::function<bool(const std::string&)>& isDirectory) {
    while (!isDirectory(path)) {
        const size_t cut = path.find_last_of("\\/");
        if (cut == std::string::npos || cut <= 2) break;
        path.erase(cut);
    }
    return path;
}
