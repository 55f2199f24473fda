#include "common/code_page_notice.h"
#include "common/prune_game_logs.h"
#include "launcher/services/display_modes_win32.h"
#include "launcher/settings/settings_reset.h"
#include "launcher/ui/launcher_command_line.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/launcher_window.h"
#include "launcher/ui/headless_update_check.h"
#include "launcher/uninstall/uninstall_win32.h"
#include "launcher/uninstall/uninstall.h"

#include <windows.h>

#include <vector>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR raw_command_line, int show_command) {
    // Before DXGI and WinHTTP load: Windows would take a DLL that is not one
    // of its Known DLLs from the game folder, which the player may write, also
    // when the launcher runs elevated (the uninstall, "Run as administrator").
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    const std::string command_line = raw_command_line ? raw_command_line : "";
    // Before the help switch: the leftover removal's folder name may hold "-h".
    if (leftover_order(command_line)) return run_leftover_removal(command_line);
    if (wants_uninstall(command_line)) return run_uninstall(instance, command_line);
    if (wants_help(command_line)) return 0;
    if (GetACP() != kUtf8CodePage) {
        // A headless switch never opens a window: a script would wait for a click.
        if (!wants_update_check(command_line)) {
            MessageBoxA(nullptr, kCodePageMessage, kCodePageTitle, MB_OK | MB_ICONERROR);
        }
        return 1;
    }

    launcher_files = launcher_paths();
    // The current folder is not the game's: nothing is read or written without the real one.
    if (launcher_files.game_folder.empty()) {
        if (!wants_update_check(command_line)) {
            MessageBoxA(nullptr, kNoGameFolderMessage, kNoGameFolderCaption, MB_OK | MB_ICONERROR);
        }
        return 1;
    }
    if (wants_update_check(command_line)) {
        run_headless_update_check();
        return 0;
    }
    PruneGameLogs(launcher_files.logs_folder, 5);
    ensure_default_snapshot(launcher_files.settings_path, launcher_files.defaults_path);
    Monitors = ListMonitors();
    return run_launcher_window(instance, show_command);
}
