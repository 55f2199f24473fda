#include "installer/pipeline/host_requirements_win32.h"

#include "installer/log/install_log.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

uint64_t FreeMbOf(const std::string& folder) {
    ULARGE_INTEGER available{};
    EXPECT_TRUE(GetDiskFreeSpaceExA(folder.c_str(), &available, nullptr, nullptr));
    return available.QuadPart >> 20;
}

// Other processes write to the same disk meanwhile; a few hundred MB is noise.
constexpr uint64_t kDiskNoiseMb = 512;

}  // namespace

TEST(ProbeHost, ReportsTheMachinesMemoryAndProcessors) {
    const HostFacts facts = ProbeHost();
    MEMORYSTATUSEX memory{};
    memory.dwLength = sizeof memory;
    ASSERT_TRUE(GlobalMemoryStatusEx(&memory));
    EXPECT_EQ(facts.totalRamMb, memory.ullTotalPhys >> 20);
    EXPECT_GT(facts.availRamMb, 0u);
    EXPECT_LE(facts.availRamMb, facts.totalRamMb);
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    EXPECT_EQ(facts.logicalCores, static_cast<int32_t>(system.dwNumberOfProcessors));
}

TEST(FreeSpaceMb, WalksUpToTheNearestExistingFolder) {
    TempDir games;
    const auto direct = FreeSpaceMb(games.path());
    const auto walked = FreeSpaceMb(games / "New\\Deeper\\Korvel Velmora 2010");
    ASSERT_TRUE(direct);
    ASSERT_TRUE(walked);
    const uint64_t reference = FreeMbOf(games.path());
    EXPECT_NEAR(static_cast<double>(*direct), static_cast<double>(reference), kDiskNoiseMb);
    EXPECT_NEAR(static_cast<double>(*walked), static_cast<double>(reference), kDiskNoiseMb);
}

TEST(FreeSpaceMb, FailsForAnEmptyPathAndAMissingDrive) {
    EXPECT_FALSE(FreeSpaceMb(""));
    // No such drive: the walk stops at "Q:\New" and the query fails.
    EXPECT_FALSE(FreeSpaceMb("Q:\\New\\Sub"));
}

TEST(CheckHostRequirements, LogsHostJobsAndFreeSpaceInOrder) {
    TempDir games;
    const size_t before = LogTextSnapshot().size();
    const int32_t jobs = CheckHostRequirements(games / "New", 3);
    EXPECT_EQ(jobs, 3);

    const std::string logged = LogTextSnapshot().substr(before);
    const HostFacts facts = ProbeHost();
    const std::string hostLine = "Host: RAM=" + std::to_string(facts.totalRamMb) + " MB (free ";
    EXPECT_EQ(logged.rfind(hostLine, 0), 0u) << logged;
    const size_t jobsLine = logged.find("\r\nBuild concurrency: 3 job(s)\r\n");
    const size_t spaceLine = logged.find("\r\nFree space on the install volume: ");
    ASSERT_NE(jobsLine, std::string::npos) << logged;
    ASSERT_NE(spaceLine, std::string::npos) << logged;
    EXPECT_LT(jobsLine, spaceLine);
}

TEST(CheckHostRequirements, NoFreeSpaceLineWhenTheQueryFails) {
    const size_t before = LogTextSnapshot().size();
    CheckHostRequirements("Q:\\New\\Sub", 0);
    const std::string logged = LogTextSnapshot().substr(before);
    EXPECT_NE(logged.find("Build concurrency: "), std::string::npos);
    EXPECT_EQ(logged.find("Free space"), std::string::npos) << logged;
}
