// The file side of SettingsDocument: whole-file read, and a save that never
// leaves a half-written settings file behind.

#include "launcher/settings/settings_document.h"

#include "common/win_handles.h"

#include <windows.h>

bool SettingsDocument::load(const std::string& path) {
    lines.clear();
    key_index.clear();
    UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return false;
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    load_text(bytes);
    return true;
}

bool SettingsDocument::save(const std::string& path) const {
    const std::string temporary = path + ".tmp";
    const std::string text = to_text();
    {
        UniqueFileHandle file(CreateFileA(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        DWORD written = 0;
        // The text must be on disk before it replaces the settings file: a
        // replacement by an unflushed file can leave an empty settings file
        // after a power loss. A short write must never replace it either.
        const bool complete = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
                              written == text.size() && FlushFileBuffers(file.get());
        if (!complete) {
            file.reset();
            DeleteFileA(temporary.c_str());
            return false;
        }
    }
    return MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
