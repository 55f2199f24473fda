// Arbitrary bytes as the game's achievements file. The ids read must be those
// of the "[unlocked.<id>]" lines as strtol reads them, survive a reprint, and
// not depend on what came before a later line; the page must show each table
// row once, unlocked exactly when its id was read, with a header that counts
// only table rows.

#include "launcher/services/achievements.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A failed check names its line in the finding's report.
void require(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
    std::abort();
}

std::vector<int32_t> ids_by_strtol(std::string_view text) {
    std::vector<int32_t> ids;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && std::string_view(" \t\r\n").find(line.front()) != std::string_view::npos) {
            line.remove_prefix(1);
        }
        while (!line.empty() && std::string_view(" \t\r\n").find(line.back()) != std::string_view::npos) {
            line.remove_suffix(1);
        }
        if (line.size() < 12 || !line.starts_with("[unlocked.") || !line.ends_with(']')) continue;
        const std::string inner(line.substr(10, line.size() - 11));
        char* stop = nullptr;
        errno = 0;
        const long id = std::strtol(inner.c_str(), &stop, 10);
        if (stop == inner.c_str() || errno == ERANGE) continue;
        if (id < std::numeric_limits<int32_t>::min() || id > std::numeric_limits<int32_t>::max()) continue;
        ids.push_back(static_cast<int32_t>(id));
    }
    return ids;
}

void check_view(const std::vector<int32_t>& ids) {
    const std::set<int32_t> read(ids.begin(), ids.end());
    const AchievementsView view = achievements_view(ids);
    const auto table = achievement_table();
    require(view.lines.size() == table.size());

    int unlocked = 0;
    int32_t points = 0;
    int32_t total = 0;
    std::set<int32_t> rows;
    for (size_t i = 0; i < table.size(); ++i) {
        const Achievement& row = table[i];
        require(rows.insert(row.id).second);
        const bool shown_unlocked = view.lines[i].starts_with("[UNLOCKED]  ");
        require(shown_unlocked || view.lines[i].starts_with("[LOCKED]      "));
        require(shown_unlocked == read.contains(row.id));
        require(view.lines[i].ends_with(std::string(row.title) + "   -   " + std::to_string(row.points) + "G"));
        if (shown_unlocked) {
            ++unlocked;
            points += row.points;
        }
        total += row.points;
    }
    require(total == 715 && unlocked <= 31 && points <= total);
    require(view.header ==
            "Achievements: " + std::to_string(unlocked) + " / 31 unlocked     " + std::to_string(points) + " / 715G");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<int32_t> ids = unlocked_achievement_ids(text);
    require(ids == ids_by_strtol(text));

    std::string reprinted;
    for (const int32_t id : ids) reprinted += "[unlocked." + std::to_string(id) + "]\n";
    require(unlocked_achievement_ids(reprinted) == ids);

    // Whatever the file held, a header on a line of its own after it still counts.
    std::vector<int32_t> more = ids;
    more.push_back(12);
    require(unlocked_achievement_ids(std::string(text) + "\n\t[unlocked.12]\r") == more);

    check_view(ids);
    return 0;
}
