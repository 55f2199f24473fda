#include "common/prune_game_logs.h"

#include "common/win_handles.h"

#include <algorithm>
#include <vector>

namespace {

struct GameLogEntry {
    FILETIME lastWrite;
    std::string path;
};

}  // namespace

void PruneGameLogs(const std::string& logsDir, int keep) {
    if (logsDir.empty() || keep <= 0) return;

    WIN32_FIND_DATAA found{};
    UniqueFindHandle search(FindFirstFileA((logsDir + "\\velmora2010_*.log").c_str(), &found));
    if (!search) return;

    std::vector<GameLogEntry> logs;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        logs.push_back({found.ftLastWriteTime, logsDir + "\\" + found.cFileName});
    } while (FindNextFileA(search.get(), &found));
    search.reset();

    // Stable, so logs with equal times keep the order the search gave them.
    std::stable_sort(logs.begin(), logs.end(), [](const GameLogEntry& a, const GameLogEntry& b) {
        return CompareFileTime(&a.lastWrite, &b.lastWrite) > 0;
    });

    for (size_t i = static_cast<size_t>(keep); i < logs.size(); ++i) {
        // A read-only log would otherwise survive DeleteFileA. Pruning is a
        // best effort: a log that stays is pruned again next time.
        (void)SetFileAttributesA(logs[i].path.c_str(), FILE_ATTRIBUTE_NORMAL);
        (void)DeleteFileA(logs[i].path.c_str());
    }
}
