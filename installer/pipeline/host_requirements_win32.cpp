#include "installer/pipeline/host_requirements_win32.h"

#include "common/file_system.h"
#include "installer/log/install_log.h"

#include <windows.h>

HostFacts ProbeHost() {
    HostFacts facts;
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    if (GlobalMemoryStatusEx(&memory)) {
        facts.totalRamMb = memory.ullTotalPhys >> 20;
        facts.availRamMb = memory.ullAvailPhys >> 20;
    }
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    facts.logicalCores = static_cast<int32_t>(system.dwNumberOfProcessors);
    return facts;
}

std::optional<uint64_t> FreeSpaceMb(const std::string& folder) {
    if (folder.empty()) return std::nullopt;
    const std::string path = FreeSpaceQueryPath(folder, IsDirectory);
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExA(path.c_str(), &available, nullptr, nullptr)) return std::nullopt;
    return available.QuadPart >> 20;
}

int32_t CheckHostRequirements(const std::string& destination, int32_t jobsSetting) {
    const HostFacts facts = ProbeHost();
    const int32_t jobs = ChooseJobCount(jobsSetting, facts);
    for (const std::string& line : HostReportLines(facts, jobs)) LogLine(line);
    if (const auto freeMb = FreeSpaceMb(destination)) {
        for (const std::string& line : FreeSpaceLines(*freeMb)) LogLine(line);
    }
    return jobs;
}
