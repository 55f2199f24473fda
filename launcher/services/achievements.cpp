#include "launcher/services/achievements.h"

#include "common/text_trim.h"

#include "common/text_number.h"

#include <algorithm>
#include <optional>

namespace {

constexpr Achievement kAchievements[] = {
    {12, 10, "First Whistle"},
    {13, 10, "Clean Sheet"},
    {14, 10, "Off the Post"},
    {15, 10, "Corner Flag Dance"},
    {16, 10, "Header Hero"},
    {17, 5, "Warm-Up Lap"},
    {18, 15, "Hat-Trick Hunter"},
    {19, 15, "Long Ball Legend"},
    {20, 5, "Fair Play"},
    {21, 10, "Nutmeg Artist"},
    {22, 20, "Comeback Kings"},
    {23, 10, "Steady from the Spot"},
    {24, 10, "Wall of Steel"},
    {25, 5, "Kit Swap"},
    {26, 15, "Derby Day"},
    {27, 5, "Captain's Armband"},
    {28, 20, "Out of the Group"},
    {29, 125, "Champions of Ostrevia"},
    {30, 10, "Top Corner"},
    {31, 10, "Chasing the Golden Boot"},
    {32, 10, "Safe Hands"},
    {33, 10, "Through on Goal"},
    {34, 20, "Extra-Time Grit"},
    {36, 20, "Unbeaten Run"},
    {37, 20, "Globe Trotter"},
    {38, 20, "Season Ticket"},
    {39, 20, "The Full Ninety"},
    {40, 20, "Voice of the Dressing Room"},
    {41, 20, "Pass Master"},
    {42, 125, "Lifting the World Trophy"},
    {43, 100, "Perfect Tournament"},
};

}  // namespace

std::span<const Achievement> achievement_table() { return kAchievements; }

std::vector<int32_t> unlocked_achievement_ids(std::string_view file_text) {
    constexpr std::string_view prefix = "[unlocked.";
    std::vector<int32_t> ids;
    while (!file_text.empty()) {
        const size_t end = file_text.find('\n');
        const std::string_view line = TrimView(file_text.substr(0, end));
        file_text = end == std::string_view::npos ? std::string_view() : file_text.substr(end + 1);
        if (line.size() < 12 || !line.starts_with(prefix) || !line.ends_with(']')) continue;
        const std::string_view inner = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (const std::optional<int32_t> id = ParseLeadingInt32(inner)) ids.push_back(*id);
    }
    return ids;
}

AchievementsView achievements_view(std::span<const int32_t> unlocked_ids) {
    AchievementsView view;
    int unlocked = 0;
    int32_t unlocked_points = 0;
    int32_t total_points = 0;
    for (const Achievement& row : kAchievements) {
        const bool is_unlocked = std::find(unlocked_ids.begin(), unlocked_ids.end(), row.id) != unlocked_ids.end();
        std::string line = is_unlocked ? "[UNLOCKED]  " : "[LOCKED]      ";
        line.append(row.title).append("   -   ").append(std::to_string(row.points)).append("G");
        view.lines.push_back(std::move(line));
        if (is_unlocked) {
            ++unlocked;
            unlocked_points += row.points;
        }
        total_points += row.points;
    }
    view.header = "Achievements: " + std::to_string(unlocked) + " / 31 unlocked     " +
                  std::to_string(unlocked_points) + " / " + std::to_string(total_points) + "G";
    return view;
}
