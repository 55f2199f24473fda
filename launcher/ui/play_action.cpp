#include "launcher/ui/play_action.h"

#include "common/prune_game_logs.h"
#include "launcher/graphics/game_launch.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/ui/display_page.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/settings_messages.h"
#include "launcher/ui/settings_transfer.h"

#include <string>

void launch_game() {
    PruneGameLogs(launcher_files.logs_folder, 5);
    ensure_settings_pages();
    run_upscaling_optimizer(true);
    const SettingsSave save = store_controls_and_save();
    if (!save.saved) {
        // The game reads the file as it is: its variables must come from
        // that file too, not from the unsaved choices.
        if (!ask_start_with_saved_settings(save.error, save.refused)) return;
        apply_settings_to_controls();
    }

    const int32_t adapter = adapter_value(list_selection(kIdGpu), adapter_indices());
    const GameStart start = start_game(launcher_files.game_folder,
                                       game_environment(read_graphics_controls(), launcher_state.document, adapter));
    switch (start.outcome) {
    case GameStart::Outcome::started:
        PostQuitMessage(0);
        return;
    case GameStart::Outcome::missing: {
        const std::string text =
            std::string("'") + kGameExecutable + "' was not found in:\n" + launcher_files.game_folder;
        MessageBoxA(launcher_state.controls.window, text.c_str(), "Game Executable Missing", MB_OK | MB_ICONERROR);
        return;
    }
    case GameStart::Outcome::failed: {
        const std::string text = "Failed to start game process. System error code: " + std::to_string(start.error);
        MessageBoxA(launcher_state.controls.window, text.c_str(), "Launch Error", MB_OK | MB_ICONERROR);
        return;
    }
    }
}
