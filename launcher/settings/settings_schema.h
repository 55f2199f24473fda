#pragma once
// The keys of velmora2010.toml that the launcher reads or writes, as data.
//
// settings_schema() lists them in the order write_builtin_defaults writes
// them, with the form, the built-in value and the default used when a key has
// no line. update_api_host, the host the update check asks (default
// "api.github.com"), is only read: the player or a test sets it by hand. A
// key is read with its missing-key default through read_int/read_bool/
// read_string ("anisotropic_override" gives -1 when absent although its
// built-in value is 16). The 18 key bindings are the rows of
// key_binding_rows(); their missing-key default depends on keyboard_preset
// (layout_text). The readback tuning a graphics profile writes, and what marks
// a file as Native's, are the rows of readback_tuning_keys(). The list
// mappings are in settings_mappings.h; what the window reads and stores, in
// launcher/graphics/launcher_settings.h.

#include "launcher/settings/settings_document.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

enum class SettingForm {
    integer,        // bare decimal, set_int
    boolean,        // bare true/false, set_bool
    string,         // double-quoted and escaped, set_string
    bare_fraction,  // written as its text through set_raw
};

using SettingValue = std::variant<int32_t, bool, std::string_view>;

struct SettingKey {
    std::string_view name;
    SettingForm form;
    // The string alternative for string and bare_fraction keys.
    SettingValue builtin;
    // Nothing when the launcher never reads the key, or when its default
    // depends on another key (key bindings, readback_resolve_average_color).
    std::optional<SettingValue> when_missing;
    // False for a key the launcher only reads: write_builtin_defaults and the
    // saves leave it to the player.
    bool written = true;
};

std::span<const SettingKey> settings_schema();

struct KeyBindingRow {
    std::string_view key;
    std::string_view classic;
    std::string_view wasd;
    std::string_view tarnwell;
};

inline constexpr int kKeyBindingCount = 18;
// One text per row, in row order.
using KeyBindingTexts = std::array<std::string, kKeyBindingCount>;

// The controller inputs in their fixed row order.
std::span<const KeyBindingRow> key_binding_rows();

// The values of keyboard_preset, which are also the "Layout Preset:" positions.
enum KeyLayout : int32_t { kLayoutClassic = 0, kLayoutWasd = 1, kLayoutTarnwell = 2, kLayoutCustom = 3 };

// The row's text in the WASD or Tarnwell layout, else Classic: what a preset
// fills in, and a binding's default when its key is missing.
std::string_view layout_text(const KeyBindingRow& row, int32_t layout);

// What the profiles other than Native write for a readback tuning key.
enum class OrdinaryTuning {
    kept,                  // not written: readback_resolve follows its list
    value,                 // the row's `ordinary`
    true_at_native_scale,  // true exactly at internal resolution scale 1
};

struct ReadbackTuningKey {
    std::string_view name;
    SettingValue native;  // what the Native profile writes
    OrdinaryTuning ordinary_rule;
    SettingValue ordinary;
    // The default has_native_readback_tuning reads the key with, which must
    // then give `native`; nothing for a key that does not mark Native.
    std::optional<SettingValue> detection_default;
};

// In the order a save writes them.
std::span<const ReadbackTuningKey> readback_tuning_keys();

// Reads a key with its missing-key default from settings_schema(). Throws
// std::invalid_argument for a key the schema does not read in that form.
int32_t read_int(const SettingsDocument& document, std::string_view key);
bool read_bool(const SettingsDocument& document, std::string_view key);
std::string read_string(const SettingsDocument& document, std::string_view key);

// The host the update check asks.
std::string update_api_host(const SettingsDocument& document);

// Sets every schema key (and the 18 bindings, Classic) to its built-in value
// in schema order; other lines stay as they are. Does not save.
void write_builtin_defaults(SettingsDocument& document);

// True when every key of readback_tuning_keys() with a detection default,
// read with that default, holds its Native value.
bool has_native_readback_tuning(const SettingsDocument& document);
