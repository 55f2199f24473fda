#include "common/prune_game_logs.h"
#include "launcher/ui/launcher_command_line.h"
#include "launcher/ui/launcher_paths.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR raw_command_line, int) {
    const std::string command_line = raw_command_line ? raw_command_line : "";
    if (wants_help(command_line)) return 0;

    const LauncherPaths paths = launcher_paths();
    PruneGameLogs(paths.logs_folder, 5);
    // The settings window is not part of this build yet.
    return 0;
}
