#pragma once
// Everything the launcher window shows and stores, as one record, and the
// two moves between it and velmora2010.toml. The window only moves this
// record to and from its controls; the key names, their missing-key
// defaults and the list mappings are all here and below.
//
// The fixed lists hold positions (their tables are in
// launcher/settings/settings_mappings.h). The monitor, mode, rate and
// adapter lists hold what the system offers today, so the record holds
// their chosen values instead. "Vertical Sync:" is graphics.verticalSync: the
// optimizer corrects it with the graphics lists. It sits with the graphics
// code because it holds GraphicsControls.

#include "launcher/graphics/graphics_controls.h"
#include "launcher/services/display_modes.h"
#include "launcher/settings/settings_document.h"
#include "launcher/settings/settings_schema.h"

#include <cstdint>
#include <optional>
#include <string>

struct DisplayControls {
    int32_t monitor = 0;    // the chosen monitor's number; none below 1
    int32_t modeWidth = 0;  // the chosen display mode; 0 for none
    int32_t modeHeight = 0;
    int32_t refreshRate = 0;  // Hz; none below 2 (0 and 1 are the hardware's default)
    int32_t windowMode = 0;
    int32_t userLanguage = 0;
    // The chosen adapter's DXGI index, -1 for the automatic entry. Nothing
    // while the list holds no choice (a save before the adapters are read):
    // the file's value (or the default) is stored.
    std::optional<int32_t> adapter;

    bool operator==(const DisplayControls&) const = default;
};

struct KeyboardControls {
    bool enabled = false;
    int32_t layoutPreset = 0;
    KeyBindingTexts bindings;  // in the rows of key_binding_rows()

    bool operator==(const KeyboardControls&) const = default;
};

struct AdvancedControls {
    bool xuidShim = false;
    bool debugLayer = false;
    int32_t logLevel = 0;

    bool operator==(const AdvancedControls&) const = default;
};

struct LauncherSettings {
    DisplayControls display;
    KeyboardControls keyboard;
    AdvancedControls advanced;
    GraphicsControls graphics;

    bool operator==(const LauncherSettings&) const = default;
};

// Each part as the document sets it. The graphics profile is the one
// detect_profile recognises in those values.
DisplayControls display_controls_from_settings(const SettingsDocument& document);
KeyboardControls keyboard_controls_from_settings(const SettingsDocument& document);
AdvancedControls advanced_controls_from_settings(const SettingsDocument& document);
GraphicsControls graphics_controls_from_settings(const SettingsDocument& document);
LauncherSettings launcher_settings_from(const SettingsDocument& document);

// What the file names for the monitor lists, for the entries the system
// lacks today (add_stored_display_choice): only a monitor the file itself
// names, as the default number may be one that is not attached.
StoredDisplayChoice stored_display_choice(const SettingsDocument& document);

// Writes every key the window stores, in the order a file created from
// nothing holds them (missing keys are added in this order), then the
// chosen profile's readback tuning. Does not save.
void store_launcher_settings(SettingsDocument& document, const LauncherSettings& settings);
