#pragma once
// The message boxes that tell the player how a settings file operation went.
// Each failure names the file and gives the system's reason.

struct SettingsSave;

// The first sentence of the box for a settings file that could not be read.
inline constexpr const char* kSettingsNotReadLead = "velmora2010.toml exists but could not be read.";
// The same after a reset that wrote the file.
inline constexpr const char* kResetNotReadBackLead =
    "velmora2010.toml was reset to the installed defaults, but it could not be read back.";
// The same when PLAY needed the file's settings.
inline constexpr const char* kGameNotStartedLead = "velmora2010.toml could not be read, so the game was not started.";

// "Settings saved to velmora2010.toml."
void show_settings_saved();
// "Settings could not be saved to velmora2010.toml." with the reason of the
// step that failed; for a refused save, that the file could not be read.
void show_save_error(const SettingsSave& save);
// The same for a read-only file, asking whether to clear the mark and save
// again; true for Yes.
bool ask_to_clear_read_only(const SettingsSave& save);
// Shows why the save failed; a read-only file is offered to be cleared and
// saved again. True when the file is saved in the end.
bool report_failed_save(const SettingsSave& save);
// The same as show_save_error before PLAY, asking whether to start the game
// with the settings last saved; true for Yes.
bool ask_start_with_saved_settings(const SettingsSave& save);
// The settings file could not be read: shown once per failed load.
void show_read_error(unsigned long error, const char* lead = kSettingsNotReadLead);
