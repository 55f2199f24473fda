#pragma once
// What the launcher window keeps between messages, in one record: its
// controls and fonts, the settings document and what its last load met, the
// pages' guards and kept sets, the adapter listing, the rates "Refresh Rate:"
// lists and each monitor's kept mode, the state of the update check and the
// banner's brush. It lives with the window (launcher_window.cpp) for the whole
// run, and only the user-interface thread touches it; the update check's
// threads share `update` alone, by their own reference to it.

#include "common/win_handles.h"
#include "common/window_fonts.h"
#include "launcher/graphics/graphics_controls.h"
#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/settings/file_replacement.h"
#include "launcher/settings/settings_document.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/update_status.h"

#include <windows.h>

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What apply_settings_to_controls met and has not been shown yet.
enum class PendingError { none, read, save };

struct LoadStatus {
    // Set while the settings file exists but the last load could not read it.
    bool unread = false;
    unsigned long read_error = 0;
    PendingError pending = PendingError::none;
    FileReplacement save_failure;  // when pending is save
    // The settings as the file holds them after the last load that read it
    // (empty for a missing file) or the last save: what the game finds there
    // when a save failed. Nothing while unknown.
    std::optional<SettingsDocument> on_disk;
};

struct LauncherState {
    LauncherControls controls;
    // The fonts made for the layout's DPI; replaced at every change of DPI.
    WindowFonts fonts;
    // The advanced group is shown (with the Display page); not stored in the file.
    bool advanced_shown = false;

    // The file's text, kept so that lines the launcher does not own survive a save.
    SettingsDocument document;
    LoadStatus load;

    // While set, graphics changes are the window's own, not the player's edits.
    bool applying_profile = false;
    // The profile whose values the graphics controls hold, and the player's
    // custom set while a profile has replaced it: arrowing through the list
    // steps over every profile, and Custom brings the set back.
    GraphicsProfile shown_profile = GraphicsProfile::Custom;
    std::optional<GraphicsControls> kept_custom_graphics;
    // The Native warning waits until the choice is made: the list closed and left.
    bool native_warning_due = false;

    // Set while the window fills the key fields: their change notices are not typing.
    bool key_edit_guard = false;
    // The layout whose bindings the fields hold. The fields are the only copy
    // of a custom set: while a preset shows, the player's set waits here, so
    // that stepping through the list with the arrow keys and back to Custom
    // loses nothing.
    int fields_layout = kLayoutCustom;
    std::optional<KeyBindingTexts> kept_custom_keys;

    std::future<std::vector<AdapterInfo>> adapter_listing;
    bool adapters_taken = false;
    // PLAY said once that the chosen adapter is not connected.
    bool absent_adapter_told = false;
    // Each item of "Refresh Rate:", so that no item text is read back.
    std::vector<RefreshItem> listed_rates;
    // Each monitor's mode and rate while the window is open, set from the file by a load.
    KeptDisplayChoices kept_display;

    // The control that had the focus when the window was last deactivated.
    HWND focus_to_restore = nullptr;

    const std::shared_ptr<UpdateState> update = std::make_shared<UpdateState>();
    // Made when the banner is first painted with its colours, kept for the whole run like the fonts.
    UniqueBrush banner_brush;
};

extern LauncherState launcher_state;

// A reset returns every page to the file: the custom sets kept while a preset
// or profile shows belong to the settings before it.
inline void forget_kept_custom_sets(LauncherState& state) {
    state.kept_custom_graphics.reset();
    state.kept_custom_keys.reset();
}
