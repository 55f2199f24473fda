#pragma once
// Moving the settings between velmora2010.toml and the controls. Between the
// two calls the controls hold the player's choices; the document is only the
// file's text, kept so that lines the launcher does not own survive a save.

#include "launcher/settings/settings_document.h"

extern SettingsDocument settings_document;

// Loads the settings file and sets every control from it (at start and after a reset).
void apply_settings_to_controls();

// Copies every control into the document and saves it to the settings file.
void store_controls_and_save();
