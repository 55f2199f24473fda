#include "launcher/settings/settings_reset.h"

#include "launcher/settings/file_replacement.h"
#include "launcher/settings/settings_schema.h"

#include "common/file_system.h"

#include <windows.h>

namespace {

LocalTime local_time_now() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

// Copies the settings file to a backup name of this second that no file
// holds yet; 0 or the code of the failed copy.
DWORD back_up(const std::string& settings_path) {
    const LocalTime now = local_time_now();
    for (int copy = 1;; ++copy) {
        if (CopyFileA(settings_path.c_str(), reset_backup_path(settings_path, now, copy).c_str(), TRUE)) return 0;
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return error;
    }
}

}  // namespace

ResetOutcome reset_to_installed_defaults(SettingsDocument& document, const std::string& settings_path,
                                         const std::string& defaults_path, unsigned long* error) {
    const auto failed = [error](ResetOutcome outcome, unsigned long code) {
        if (error) *error = code;
        return outcome;
    };
    const bool settings_existed = PathExists(settings_path);
    // Without a backup the player's file would be lost to the reset.
    if (settings_existed) {
        if (const DWORD code = back_up(settings_path)) return failed(ResetOutcome::backup_failed, code);
    }

    if (PathExists(defaults_path)) {
        // A read-only mark on the settings file would make the copy fail.
        // A mark that stays makes the copy below fail, which is handled there.
        if (settings_existed) (void)SetFileAttributesA(settings_path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (CopyFileA(defaults_path.c_str(), settings_path.c_str(), FALSE)) {
            // A copy takes the snapshot's attributes along, and a read-only
            // settings file refuses every later save. A mark that stays makes
            // the next save fail, which reports it.
            (void)clear_read_only_mark(settings_path);
            return ResetOutcome::snapshot_restored;
        }
    }

    // A read-only file is never replaced: the defaults would not arrive while
    // the window reports them restored. A mark that stays fails the save below.
    (void)clear_read_only_mark(settings_path);
    // An existing file that cannot be read would lose its own lines.
    const LoadResult loaded = document.load(settings_path);
    if (loaded.outcome == LoadOutcome::unreadable) return failed(ResetOutcome::not_written, loaded.error);
    write_builtin_defaults(document);
    if (const FileReplacement saved = document.save(settings_path); !saved.replaced()) {
        return failed(ResetOutcome::not_written, saved.error);
    }
    return ResetOutcome::builtin_defaults_written;
}

void ensure_default_snapshot(const std::string& settings_path, const std::string& defaults_path) {
    if (PathExists(defaults_path) || !PathExists(settings_path)) return;
    // Without a snapshot a reset writes the built-in defaults instead.
    (void)CopyFileA(settings_path.c_str(), defaults_path.c_str(), TRUE);
}
