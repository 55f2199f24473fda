#include "launcher/services/achievements.h"

#include <gtest/gtest.h>

#include <set>

TEST(AchievementTable, ThirtyOneRowsTwelveToFortyThreeWithoutThirtyFiveWorth715) {
    const auto table = achievement_table();
    ASSERT_EQ(table.size(), 31u);
    int32_t total = 0;
    int32_t expected_id = 12;
    std::set<std::string_view> titles;
    for (const Achievement& row : table) {
        if (expected_id == 35) ++expected_id;
        EXPECT_EQ(row.id, expected_id++);
        EXPECT_FALSE(row.title.empty()) << row.id;
        titles.insert(row.title);
        total += row.points;
    }
    EXPECT_EQ(total, 715);
    EXPECT_EQ(titles.size(), 31u) << "every title is its own";
    EXPECT_EQ(table[17].id, 29);
    EXPECT_EQ(table[17].points, 125);
    EXPECT_EQ(table[30].points, 100);
}

TEST(UnlockedAchievementIds, OnlyExactSectionHeadersCount) {
    const std::string file =
        "[unlocked.29]\n"
        "time = 5\n"
        "  \t[unlocked.14]\r\n"     // indented, CR before the LF
        "[Unlocked.12]\n"           // capital U
        "[unlocked.]\n"             // too short
        "[unlocked.x]\n"            // no digits
        "[unlocked.16abc]\n"        // digits up to the first other character
        "[unlocked. +17]\n"         // blanks and a sign, as a standard conversion reads them
        "[unlocked.99999999999]\n"  // beyond 32 bits
        "[unlocked.18\n"            // no closing bracket
        "x[unlocked.19]\n"
        "[unlocked.29]\n"           // the same section again
        "[unlocked.43]";            // no line end
    EXPECT_EQ(unlocked_achievement_ids(file), (std::vector<int32_t>{29, 14, 16, 17, 29, 43}));
    EXPECT_TRUE(unlocked_achievement_ids("").empty());
}

TEST(AchievementsView, LockedAndUnlockedLinesAndTheHeader) {
    const AchievementsView none = achievements_view({});
    ASSERT_EQ(none.lines.size(), 31u);
    for (const std::string& line : none.lines) EXPECT_EQ(line.rfind("[LOCKED]      ", 0), 0u) << line;
    EXPECT_EQ(none.header, "Achievements: 0 / 31 unlocked     0 / 715G");

    // Unknown ids and repeats change nothing.
    const std::vector<int32_t> unlocked = {29, 43, 35, 99, 29, 12};
    const AchievementsView some = achievements_view(unlocked);
    EXPECT_EQ(some.header, "Achievements: 3 / 31 unlocked     235 / 715G");
    const auto table = achievement_table();
    EXPECT_EQ(some.lines[0], "[UNLOCKED]  " + std::string(table[0].title) + "   -   10G");
    EXPECT_EQ(some.lines[1], "[LOCKED]      " + std::string(table[1].title) + "   -   10G");
    EXPECT_EQ(some.lines[17], "[UNLOCKED]  " + std::string(table[17].title) + "   -   125G");
    EXPECT_EQ(some.lines[30], "[UNLOCKED]  " + std::string(table[30].title) + "   -   100G");
}
