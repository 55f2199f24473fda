#include "launcher/settings/settings_reset.h"

#include "launcher/settings/settings_schema.h"

#include <windows.h>

namespace {

bool path_exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

LocalTime local_time_now() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// A copy takes the snapshot's attributes along; a read-only settings file
// would make every later save fail without a word.
void clear_read_only(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        SetFileAttributesA(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
}

}  // namespace

ResetOutcome reset_to_installed_defaults(SettingsDocument& document, const std::string& settings_path,
                                         const std::string& defaults_path, unsigned long* error) {
    const auto failed = [error](ResetOutcome outcome) {
        if (error) *error = GetLastError();
        return outcome;
    };
    const std::string backup_path = reset_backup_path(settings_path, local_time_now());
    const bool settings_existed = path_exists(settings_path);
    // Without a backup the player's file would be lost to the reset.
    if (settings_existed && !CopyFileA(settings_path.c_str(), backup_path.c_str(), FALSE)) {
        return failed(ResetOutcome::backup_failed);
    }

    if (path_exists(defaults_path)) {
        // A read-only mark on the settings file would make the copy fail.
        if (settings_existed) SetFileAttributesA(settings_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (CopyFileA(defaults_path.c_str(), settings_path.c_str(), FALSE)) {
            clear_read_only(settings_path);
            return ResetOutcome::snapshot_restored;
        }
    }

    // Windows refuses to replace a read-only file: the defaults would not
    // arrive while the window reports them restored.
    clear_read_only(settings_path);
    // An existing file that cannot be read would lose its own lines.
    if (!document.load(settings_path)) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
            if (error) *error = code;
            return ResetOutcome::not_written;
        }
    }
    write_builtin_defaults(document);
    if (!document.save(settings_path)) return failed(ResetOutcome::not_written);
    return ResetOutcome::builtin_defaults_written;
}

void ensure_default_snapshot(const std::string& settings_path, const std::string& defaults_path) {
    if (path_exists(defaults_path) || !path_exists(settings_path)) return;
    CopyFileA(settings_path.c_str(), defaults_path.c_str(), TRUE);
}
