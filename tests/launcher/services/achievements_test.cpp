#include "launcher/services/achievements.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <utility>

TEST(AchievementTable, EveryRowHasItsIdAndPointsInOrder) {
    // Id and points of each row, as the game's achievement list gives them.
    const std::pair<int32_t, int32_t> expected[] = {
        {12, 10}, {13, 10}, {14, 10}, {15, 10}, {16, 10}, {17, 5},  {18, 15},  {19, 15},  {20, 5},   {21, 10}, {22, 20},
        {23, 10}, {24, 10}, {25, 5},  {26, 15}, {27, 5},  {28, 20}, {29, 125}, {30, 10},  {31, 10},  {32, 10}, {33, 10},
        {34, 20}, {36, 20}, {37, 20}, {38, 20}, {39, 20}, {40, 20}, {41, 20},  {42, 125}, {43, 100},
    };
    const auto table = achievement_table();
    ASSERT_EQ(table.size(), std::size(expected));
    std::set<std::string_view> titles;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(std::make_pair(table[i].id, table[i].points), expected[i]) << "row " << i;
        EXPECT_FALSE(table[i].title.empty()) << table[i].id;
        titles.insert(table[i].title);
    }
    EXPECT_EQ(titles.size(), 31u) << "every title is its own";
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
        "[unlocked.29]\n"  // the same section again
        "[unlocked.43]";   // no line end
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
