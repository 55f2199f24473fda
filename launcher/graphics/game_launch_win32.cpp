// PLAY: save, pass the graphics choices on as TARN_ variables and start the
// game from the game folder. The launcher does not wait for the game.

#include "launcher/graphics/game_launch.h"

#include "common/prune_game_logs.h"
#include "common/win_handles.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_window.h"
#include "launcher/ui/settings_messages.h"
#include "launcher/ui/settings_transfer.h"

#include <windows.h>

#include <vector>

namespace {

int32_t selected_adapter_index() {
    std::vector<int> indices;
    for (size_t i = 1; i < Adapters.size(); ++i) indices.push_back(Adapters[i].index);
    return adapter_value(list_selection(kIdGpu), indices);
}

}  // namespace

void launch_game() {
    PruneGameLogs(launcher_files.logs_folder, 5);
    run_upscaling_optimizer(true);
    // A failed save is told, but the game still starts: the variables carry
    // the current choices.
    const SettingsSave save = store_controls_and_save();
    if (!save.saved) show_save_error(save.error, save.refused);

    const std::string game = launcher_files.game_folder + "\\Korvel Velmora 2010.exe";
    const DWORD attributes = GetFileAttributesA(game.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        const std::string text = "'Korvel Velmora 2010.exe' was not found in:\n" + launcher_files.game_folder;
        MessageBoxA(window_controls.window, text.c_str(), "Game Executable Missing", MB_OK | MB_ICONERROR);
        return;
    }

    for (const EnvironmentVariable& variable :
         game_environment(read_graphics_controls(), settings_document, selected_adapter_index())) {
        SetEnvironmentVariableA(variable.name.c_str(), variable.value.c_str());
    }

    std::string command_line = "\"" + game + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        launcher_files.game_folder.c_str(), &startup, &started)) {
        const std::string text = "Failed to start game process. System error code: " + std::to_string(GetLastError());
        MessageBoxA(window_controls.window, text.c_str(), "Launch Error", MB_OK | MB_ICONERROR);
        return;
    }
    { const UniqueProcessInformation close_at_once(started); }
    PostQuitMessage(0);
}
