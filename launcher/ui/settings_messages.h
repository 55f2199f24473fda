#pragma once
// The message boxes that tell the player a settings file operation failed.
// Each names the file and gives the system's reason; none reports success.

// The first sentence of the box for a settings file that could not be read.
inline constexpr const char* kSettingsNotReadLead = "velmora2010.toml exists but could not be read.";
// The same after a reset that wrote the file.
inline constexpr const char* kResetNotReadBackLead =
    "velmora2010.toml was reset to the installed defaults, but it could not be read back.";

// "Settings could not be saved to velmora2010.toml." with the reason; when
// `unread`, the save was refused because the file could not be read.
void show_save_error(unsigned long error, bool unread);
// The same before PLAY, asking whether to start the game with the settings
// last saved; true for Yes.
bool ask_start_with_saved_settings(unsigned long error, bool unread);
// The settings file could not be read: shown once per failed load.
void show_read_error(unsigned long error, const char* lead = kSettingsNotReadLead);
