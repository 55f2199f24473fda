#include "launcher/ui/settings_messages.h"

#include "launcher/ui/launcher_controls.h"

#include <windows.h>

std::string system_error_text(unsigned long code) {
    char* buffer = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length && buffer ? std::string(buffer, length) : std::string();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.empty()) text = "Error " + std::to_string(code) + ".";
    return text;
}

void show_save_error(unsigned long error, bool unread) {
    std::string text = "Settings could not be saved to velmora2010.toml.\r\n\r\n" + system_error_text(error);
    if (unread) text += "\r\n\r\nThe file could not be read, so it was left as it is.";
    MessageBoxA(window_controls.window, text.c_str(), "Settings Not Saved", MB_OK | MB_ICONERROR);
}

void show_read_error(unsigned long error) {
    const std::string text =
        "velmora2010.toml exists but could not be read.\r\n\r\n" + system_error_text(error) +
        "\r\n\r\nThe launcher shows default values and will not save over the file. "
        "Close any program that holds it and start the launcher again.";
    MessageBoxA(window_controls.window, text.c_str(), "Settings Not Read", MB_OK | MB_ICONERROR);
}
