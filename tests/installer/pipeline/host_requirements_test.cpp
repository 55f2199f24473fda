#include "installer/pipeline/host_requirements.h"

#include <gtest/gtest.h>

#include <set>

TEST(ChooseJobCount, Table) {
    struct Case {
        int32_t setting;
        uint64_t ramMb;
        int32_t cores;
        int32_t jobs;
    };
    const Case cases[] = {
        {0, 0, 16, 1},     {0, 8192, 16, 1}, {0, 8193, 16, 2},  {0, 16384, 16, 2}, {0, 16385, 12, 8},
        {0, 16385, 4, 3},  {0, 16385, 1, 1}, {0, 16385, 0, 1},  {0, 65536, 9, 8},  {0, 65536, 10, 8},
        {-2, 65536, 6, 5}, {4, 4000, 2, 4},  {32, 1024, 1, 32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseJobCount(c.setting, HostFacts{c.ramMb, 0, c.cores}), c.jobs)
            << "setting " << c.setting << ", " << c.ramMb << " MB, " << c.cores << " cores";
    }
}

TEST(HostReportLines, HostLineWarningAndJobCount) {
    EXPECT_EQ(HostReportLines(HostFacts{16384, 8192, 12}, 2),
              (std::vector<std::string>{"Host: RAM=16384 MB (free 8192 MB), logical cores=12",
                                        "Build concurrency: 2 job(s)"}));
    EXPECT_EQ(HostReportLines(HostFacts{6000, 100, 4}, 1).size(), 2u);
    EXPECT_EQ(HostReportLines(HostFacts{4000, 1000, 4}, 4),
              (std::vector<std::string>{"Host: RAM=4000 MB (free 1000 MB), logical cores=4",
                                        "WARNING: Low system RAM. Build concurrency is limited to 1 job.",
                                        "Build concurrency: 4 job(s)"}));
    EXPECT_EQ(HostReportLines(HostFacts{5999, 0, 1}, 1)[1],
              "WARNING: Low system RAM. Build concurrency is limited to 1 job.");
}

TEST(FreeSpaceLines, WarnsBelow9000Mb) {
    EXPECT_EQ(FreeSpaceLines(9000), (std::vector<std::string>{"Free space on the install volume: 9000.0 MB"}));
    EXPECT_EQ(FreeSpaceLines(8999),
              (std::vector<std::string>{
                  "Free space on the install volume: 8999.0 MB",
                  "WARNING: less than 9 GB free. An install needs roughly 12 GB (game data + build workspace)."}));
}

TEST(FreeSpaceQueryPath, WalksUpButNeverCutsADriveRoot) {
    const std::set<std::string> existing = {"D:\\Games", "D:\\", "E:\\a\\b"};
    const auto isDirectory = [&](const std::string& path) { return existing.count(path) > 0; };
    struct Case {
        const char* destination;
        const char* queried;
    };
    const Case cases[] = {
        {"D:\\Games\\New", "D:\\Games"},
        {"D:\\Games\\New\\Deeper\\Korvel Velmora 2010", "D:\\Games"},
        {"D:\\New\\Sub", "D:\\New"},  // separator at position 2: the walk stops here
        {"E:/a/b/c", "E:/a"},         // E:/a/b is not in the set under that spelling
        {"E:\\a\\b\\c", "E:\\a\\b"},
        {"relative", "relative"},
        {"\\\\server\\share\\dir", "\\\\server"},
    };
    for (const Case& c : cases) EXPECT_EQ(FreeSpaceQueryPath(c.destination, isDirectory), c.queried) << c.destination;
}
