#pragma once
// Moving the settings between velmora2010.toml and the controls, through
// the record of launcher/graphics/launcher_settings.h. Between the two calls
// the controls hold the player's choices; the document (launcher_state) is
// only the file's text, kept so that lines the launcher does not own survive
// a save. A page not built yet holds no choice: it is set from the document
// when it is built, and a save builds every page first.

#include "launcher/settings/file_replacement.h"
#include "launcher/settings/settings_document.h"
#include "launcher/ui/settings_messages_win32.h"

#include <optional>

// The outcome of one save. A file that exists but could not be read at the
// last load is never saved over (`refused`): the document does not hold its
// lines, so a save would lose them.
struct SettingsSave {
    bool refused = false;
    unsigned long read_error = 0;  // when refused: the code of the failed read
    FileReplacement replacement;   // when not refused

    bool saved() const { return !refused && replacement.replaced(); }
    bool read_only() const { return !refused && replacement.failed == ReplaceStep::read_only; }
};

// Loads the settings file and sets every built control from it (at start and
// after a reset); returns what the load met. A read or start-up save failure
// is kept for show_pending_settings_error, since the window may not be shown yet.
LoadResult apply_settings_to_controls();
// Shows the failure the last apply_settings_to_controls met, once; a read
// failure's box begins with `read_lead`.
void show_pending_settings_error(const char* read_lead = kSettingsNotReadLead);

// Copies every control into the document and saves it to the settings file.
SettingsSave store_controls_and_save();
// Saves the document as it stands, after a start-up correction or once the
// file's read-only mark is gone.
SettingsSave save_settings_document();
// Takes the settings file's read-only mark off and saves the document again.
SettingsSave clear_read_only_and_save();
// The settings the file holds, for a game started without the unsaved
// choices: as the last load read them or the last save wrote them, else read
// now. Nothing, with the read error shown, when the file cannot be read.
std::optional<SettingsDocument> settings_on_disk();

// Builds the page or the advanced group if it is not yet, set from the document.
void ensure_page(int page);
void ensure_advanced_group();
// Every control that holds a setting: Save and PLAY read them all.
void ensure_settings_pages();
// Fills "GPU / Graphics Card:" once the adapters are read, waiting for them if
// need be, with the document's adapter selected.
void ensure_gpu_list();
