#pragma once
// Moving the settings between velmora2010.toml and the controls. Between the
// two calls the controls hold the player's choices; the document is only the
// file's text, kept so that lines the launcher does not own survive a save.

#include "launcher/settings/settings_document.h"

extern SettingsDocument settings_document;

// The outcome of one save. A file that exists but could not be read at the
// last load is never saved over (`refused`): the document does not hold its
// lines, so a save would lose them.
struct SettingsSave {
    bool saved = false;
    bool refused = false;
    unsigned long error = 0;  // the system's code when not saved
};

// Loads the settings file and sets every control from it (at start and after
// a reset). A read or start-up save failure is kept for
// show_pending_settings_error, since the window may not be shown yet.
void apply_settings_to_controls();
// Shows the failure the last apply_settings_to_controls met, once.
void show_pending_settings_error();

// Copies every control into the document and saves it to the settings file.
SettingsSave store_controls_and_save();
