#include "common/prune_game_logs.h"

#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

// Creates the file with a last-write time `minutesAgo` before a fixed moment.
void MakeLog(const std::string& path, int minutesAgo, DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    WriteFileBytes(path, "log");
    HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ULARGE_INTEGER time;
    time.QuadPart = 133000000000000000ULL - static_cast<ULONGLONG>(minutesAgo) * 600000000ULL;
    FILETIME stamp{time.LowPart, time.HighPart};
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &stamp));
    CloseHandle(file);
    SetFileAttributesA(path.c_str(), attributes);
}

}  // namespace

TEST(PruneGameLogs, KeepsTheNewestFiveAndDeletesOlderOnesEvenReadOnly) {
    TempDir logs;
    for (int i = 1; i <= 5; ++i) MakeLog(logs / ("velmora2010_new" + std::to_string(i) + ".log"), i);
    MakeLog(logs / "velmora2010_old6.log", 60);
    MakeLog(logs / "velmora2010_old7.log", 70, FILE_ATTRIBUTE_READONLY);

    PruneGameLogs(logs.path(), 5);

    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(FileExists(logs / ("velmora2010_new" + std::to_string(i) + ".log")));
    EXPECT_FALSE(FileExists(logs / "velmora2010_old6.log"));
    EXPECT_FALSE(FileExists(logs / "velmora2010_old7.log"));
}

TEST(PruneGameLogs, NeverTouchesFoldersOrOtherNames) {
    TempDir logs;
    for (int i = 1; i <= 5; ++i) MakeLog(logs / ("velmora2010_" + std::to_string(i) + ".log"), i);
    ASSERT_TRUE(CreateDirectoryA((logs / "velmora2010_x.log").c_str(), nullptr));
    MakeLog(logs / "velmora2010_old.txt", 500);
    MakeLog(logs / "other_old.log", 500);
    MakeLog(logs / "velmora2010.log", 500);

    PruneGameLogs(logs.path(), 5);

    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(FileExists(logs / ("velmora2010_" + std::to_string(i) + ".log")));
    EXPECT_TRUE(DirectoryExists(logs / "velmora2010_x.log"));
    EXPECT_TRUE(FileExists(logs / "velmora2010_old.txt"));
    EXPECT_TRUE(FileExists(logs / "other_old.log"));
    EXPECT_TRUE(FileExists(logs / "velmora2010.log"));
}

TEST(PruneGameLogs, DoesNothingForNonPositiveKeepEmptyPathOrMissingFolder) {
    TempDir logs;
    for (int i = 1; i <= 7; ++i) MakeLog(logs / ("velmora2010_" + std::to_string(i) + ".log"), i);

    PruneGameLogs(logs.path(), 0);
    PruneGameLogs(logs.path(), -3);
    PruneGameLogs("", 5);
    PruneGameLogs(logs / "missing", 5);

    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(FileExists(logs / ("velmora2010_" + std::to_string(i) + ".log")));
}

TEST(PruneGameLogs, EqualTimesKeepTheSearchOrder) {
    TempDir logs;
    // Same time for all: the stable sort keeps the first five the search returns.
    for (char c = 'a'; c <= 'g'; ++c) MakeLog(logs / (std::string("velmora2010_") + c + ".log"), 10);
    std::vector<std::string> searchOrder;
    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((logs / "velmora2010_*.log").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    do searchOrder.push_back(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    ASSERT_EQ(searchOrder.size(), 7u);

    PruneGameLogs(logs.path(), 5);

    for (size_t i = 0; i < searchOrder.size(); ++i) {
        EXPECT_EQ(FileExists(logs / searchOrder[i]), i < 5) << searchOrder[i];
    }
}
