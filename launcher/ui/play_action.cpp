#include "launcher/ui/play_action.h"

#include "common/prune_game_logs.h"
#include "common/win32_text.h"
#include "launcher/graphics/game_launch.h"
#include "launcher/graphics/launcher_settings.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/display_page.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/settings_messages_win32.h"
#include "launcher/ui/settings_transfer.h"

#include <optional>
#include <string>

namespace {

// What the game is started with: the graphics choices, the settings its
// file rows come from and the chosen adapter.
struct GameSettings {
    GraphicsControls graphics;
    SettingsDocument file;
    int32_t adapter = -1;
};

// The choices in the window once they are saved; after a failed save, answered
// Yes, what the file holds, which the game reads itself. Nothing when the
// player stays in the window or the file cannot be read.
std::optional<GameSettings> settings_to_start_with() {
    SettingsSave save = store_controls_and_save();
    if (save.read_only() && ask_to_clear_read_only(save)) save = clear_read_only_and_save();
    if (save.saved()) {
        return GameSettings{read_graphics_controls(), launcher_state.document,
                            adapter_value(list_selection(kIdGpu), adapter_indices())};
    }
    if (!ask_start_with_saved_settings(save)) return std::nullopt;
    std::optional<SettingsDocument> file = settings_on_disk();
    if (!file) return std::nullopt;
    return GameSettings{graphics_controls_from_settings(*file), *file, read_int(*file, "d3d12_adapter")};
}

}  // namespace

void launch_game() {
    PruneGameLogs(launcher_files.logs_folder, 5);
    ensure_settings_pages();
    run_upscaling_optimizer(true);
    const std::optional<GameSettings> settings = settings_to_start_with();
    if (!settings) return;

    const int32_t adapter = adapter_for_game(Adapters, settings->adapter);
    if (adapter != settings->adapter && !launcher_state.absent_adapter_told) {
        launcher_state.absent_adapter_told = true;
        MessageBoxA(launcher_state.controls.window, absent_adapter_text(settings->adapter).c_str(),
                    "Graphics Card Not Connected", MB_OK | MB_ICONINFORMATION);
    }
    const GameStart start =
        start_game(launcher_files.game_folder, game_environment(settings->graphics, settings->file, adapter));
    switch (start.outcome) {
    case GameStart::Outcome::started: PostQuitMessage(0); return;
    case GameStart::Outcome::missing: {
        const std::string text =
            std::string("'") + kGameExecutable + "' was not found in:\n" + launcher_files.game_folder;
        MessageBoxA(launcher_state.controls.window, text.c_str(), "Game Executable Missing", MB_OK | MB_ICONERROR);
        return;
    }
    case GameStart::Outcome::failed: {
        const std::string text = game_start_failure_text(start.error, Win32ErrorText(start.error));
        MessageBoxA(launcher_state.controls.window, text.c_str(), "Launch Error", MB_OK | MB_ICONERROR);
        return;
    }
    }
}
