#pragma once
// The reset to the installed defaults and the snapshot it returns to.
//
// The installer leaves velmora2010.default.toml beside velmora2010.toml; the
// launcher recreates a missing one at start (ensure_default_snapshot). The
// reset backs the current file up under a time-stamped name and copies the
// snapshot over it, or, without a usable snapshot, writes the built-in
// defaults into the current file and saves it. Either way the file now holds
// the new settings and the document is stale: the window calls
// apply_settings_to_controls next, which reloads the file into the document
// and the controls. The settings file is never replaced unless its backup was
// made first, and never saved over when it exists but cannot be read. A
// backup is never overwritten, not even by a second reset in the same second.

#include "launcher/settings/settings_document.h"

#include <string>

struct LocalTime {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

// settings_path + ".bak-reset-YYYYMMDD-hhmmss", and "-2", "-3" ... after it
// for the further backups of the same second (`copy` above 1).
std::string reset_backup_path(const std::string& settings_path, const LocalTime& time, int copy = 1);

enum class ResetOutcome {
    snapshot_restored,         // the settings file is now a copy of the snapshot
    builtin_defaults_written,  // no snapshot, or it could not be copied
    backup_failed,             // nothing was changed
    not_written,               // the built-in defaults could not be written; the file is as it was
};

// `error` receives the code of the call that failed for the two failures.
ResetOutcome reset_to_installed_defaults(SettingsDocument& document, const std::string& settings_path,
                                         const std::string& defaults_path, unsigned long* error = nullptr);

// Copies the settings file to the snapshot path when there is a settings file
// but no snapshot yet.
void ensure_default_snapshot(const std::string& settings_path, const std::string& defaults_path);
