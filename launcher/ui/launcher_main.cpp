#include "common/prune_game_logs.h"
#include "launcher/services/display_enumeration.h"
#include "launcher/settings/settings_reset.h"
#include "launcher/ui/launcher_command_line.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/launcher_window.h"
#include "launcher/ui/update_status.h"

#include <windows.h>

#include <future>
#include <vector>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR raw_command_line, int show_command) {
    const std::string command_line = raw_command_line ? raw_command_line : "";
    if (wants_help(command_line)) return 0;

    launcher_files = launcher_paths();
    if (wants_update_check(command_line)) {
        run_headless_update_check();
        return 0;
    }
    PruneGameLogs(launcher_files.logs_folder, 5);
    ensure_default_snapshot(launcher_files.settings_path, launcher_files.defaults_path);
    Monitors = ListMonitors();
    // DXGI takes longest of all start-up work: ask it while the window is built.
    std::future<std::vector<AdapterInfo>> adapters = std::async(std::launch::async, ListAdapters);
    return run_launcher_window(instance, show_command, adapters);
}
