#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct HostFacts {
    uint64_t totalRamMb = 0;
    uint64_t availRamMb = 0;
    int32_t logicalCores = 0;
};

int32_t ChooseJobCount(int32_t setting, const HostFacts& facts);

// The host line, the low-memory warning when it applies, and the job-count line.
std::vector<std::string> HostReportLines(const HostFacts& facts, int32_t jobs);

// The free-space line and, below 9000 MB, its warning.
std::vector<std::string> FreeSpaceLines(uint64_t freeMb);

// The folder whose volume is asked for free space: the path walked up to an
// existing folder, stopping before a drive root would lose its backslash.
std::string FreeSpaceQueryPath(std::string path, const std::function<bool(const std::string&)>& isDirectory);
