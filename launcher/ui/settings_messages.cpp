#include "launcher/ui/settings_messages.h"

#include "common/win32_text.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/settings_message_texts.h"

#include <windows.h>

namespace {

std::string save_error_text(unsigned long error, bool unread) {
    std::string text = "Settings could not be saved to velmora2010.toml.\r\n\r\n" +
                       save_failure_reason(error, Win32ErrorText(error), launcher_files.game_folder);
    if (unread) text += "\r\n\r\nThe file could not be read, so it was left as it is.";
    return text;
}

}  // namespace

void show_save_error(unsigned long error, bool unread) {
    MessageBoxA(launcher_state.controls.window, save_error_text(error, unread).c_str(), "Settings Not Saved",
                MB_OK | MB_ICONERROR);
}

bool ask_start_with_saved_settings(unsigned long error, bool unread) {
    const std::string text = save_error_text(error, unread) + "\r\n\r\nStart the game with the settings last saved?";
    return MessageBoxA(launcher_state.controls.window, text.c_str(), "Settings Not Saved", MB_YESNO | MB_ICONWARNING) == IDYES;
}

void show_read_error(unsigned long error, const char* lead) {
    const std::string text =
        std::string(lead) + "\r\n\r\n" + Win32ErrorText(error) +
        "\r\n\r\nThe launcher shows default values and will not save over the file. "
        "Close any program that holds it and start the launcher again.";
    MessageBoxA(launcher_state.controls.window, text.c_str(), "Settings Not Read", MB_OK | MB_ICONERROR);
}
