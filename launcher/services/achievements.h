#pragma once
// The Achievements page's data: the game's 31 achievements, the unlocked ids
// the game runtime records as "[unlocked.<id>]" section headers in its
// achievements file, and the page's list and header texts.
//
// The launcher only reads that file. refresh_achievements (launcher/ui) reads
// it afresh, passes its text to unlocked_achievement_ids and shows
// achievements_view of the result.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Achievement {
    int32_t id;
    int32_t points;
    std::string_view title;
};

// Ids 12 to 43 without 35, in display order; the points add up to 715.
std::span<const Achievement> achievement_table();

// The ids of every "[unlocked.<id>]" line (blanks, tabs, CR and LF trimmed at
// both ends), in file order, repeats included. Other lines are ignored.
std::vector<int32_t> unlocked_achievement_ids(std::string_view file_text);

struct AchievementsView {
    std::vector<std::string> lines;  // one per table row
    std::string header;
};

AchievementsView achievements_view(std::span<const int32_t> unlocked_ids);
