#include "launcher/ui/settings_messages_win32.h"

#include "common/file_system.h"
#include "common/win32_text.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/settings_messages.h"
#include "launcher/ui/settings_transfer.h"

#include <windows.h>

namespace {

std::string save_error_text(const SettingsSave& save) {
    std::string text = "Settings could not be saved to velmora2010.toml.\r\n\r\n";
    if (save.refused) {
        return text + Win32ErrorText(save.read_error) + "\r\n\r\nThe file could not be read, so it was left as it is.";
    }
    const unsigned long error = save.replacement.error;
    return text + save_failure_reason(save.replacement, Win32ErrorText(error), launcher_files.game_folder,
                                      LiesInControlledFolder(launcher_files.game_folder));
}

}  // namespace

void show_settings_saved() {
    MessageBoxA(launcher_state.controls.window, "Settings saved to velmora2010.toml.", "Settings Saved",
                MB_OK | MB_ICONINFORMATION);
}

void show_save_error(const SettingsSave& save) {
    MessageBoxA(launcher_state.controls.window, save_error_text(save).c_str(), "Settings Not Saved",
                MB_OK | MB_ICONERROR);
}

bool ask_to_clear_read_only(const SettingsSave& save) {
    const std::string text = save_error_text(save) + "\r\n\r\nClear the read-only mark and save again?";
    return MessageBoxA(launcher_state.controls.window, text.c_str(), "Settings Not Saved", MB_YESNO | MB_ICONWARNING) ==
           IDYES;
}

bool report_failed_save(const SettingsSave& save) {
    if (!save.read_only()) {
        show_save_error(save);
        return false;
    }
    if (!ask_to_clear_read_only(save)) return false;
    const SettingsSave again = clear_read_only_and_save();
    if (!again.saved()) show_save_error(again);
    return again.saved();
}

bool ask_start_with_saved_settings(const SettingsSave& save) {
    const std::string text = save_error_text(save) + "\r\n\r\nStart the game with the settings last saved?";
    return MessageBoxA(launcher_state.controls.window, text.c_str(), "Settings Not Saved", MB_YESNO | MB_ICONWARNING) ==
           IDYES;
}

void show_read_error(unsigned long error, const char* lead) {
    const std::string text = std::string(lead) + "\r\n\r\n" + Win32ErrorText(error) +
                             "\r\n\r\nThe launcher shows default values and will not save over the file. "
                             "Close any program that holds it and start the launcher again.";
    MessageBoxA(launcher_state.controls.window, text.c_str(), "Settings Not Read", MB_OK | MB_ICONERROR);
}
