#include "launcher/settings/settings_schema.h"

#include <iterator>
#include <stdexcept>

namespace {

constexpr KeyBindingRow binding_rows[] = {
    {"keybind_lstick_up", "Up", "W", "W"},
    {"keybind_lstick_down", "Down", "S", "S"},
    {"keybind_lstick_left", "Left", "A", "A"},
    {"keybind_lstick_right", "Right", "D", "D"},
    {"keybind_a", "S,Space,Return", "Space,K,Return", "Semicolon,Space"},
    {"keybind_b", "D,Escape", "L,Escape", "Quote,Backspace"},
    {"keybind_x", "A", "J", "L"},
    {"keybind_y", "W", "I", "P"},
    {"keybind_start", "Return,Space,X", "Return,Space,P", "X,Return"},
    {"keybind_right_trigger", "E", "O", "E,O"},
    {"keybind_left_trigger", "Q", "U", "Q,I"},
    {"keybind_left_shoulder", "1,C", "1", "1"},
    {"keybind_right_shoulder", "3,Z", "3", "3"},
    {"keybind_back", "Escape,Backspace,Tab", "Escape,Backspace,Tab", "Z,Tab"},
    {"keybind_dpad_up", "Up,Shift+Up", "Shift+W", "Shift+Up"},
    {"keybind_dpad_down", "Down,Shift+Down", "Shift+S", "Shift+Down"},
    {"keybind_dpad_left", "Left,Shift+Left", "Shift+A", "Shift+Left"},
    {"keybind_dpad_right", "Right,Shift+Right", "Shift+D", "Shift+Right"},
};
static_assert(static_cast<int>(std::size(binding_rows)) == kKeyBindingCount);

constexpr std::nullopt_t not_read = std::nullopt;

template <typename T>
constexpr std::optional<SettingValue> missing_value(std::optional<T> value) {
    if (!value) return std::nullopt;
    return SettingValue(std::in_place_type<T>, *value);
}

constexpr SettingKey integer(std::string_view name, int32_t builtin, std::optional<int32_t> missing) {
    return {name, SettingForm::integer, SettingValue(std::in_place_type<int32_t>, builtin), missing_value(missing)};
}
constexpr SettingKey boolean(std::string_view name, bool builtin, std::optional<bool> missing) {
    return {name, SettingForm::boolean, SettingValue(std::in_place_type<bool>, builtin), missing_value(missing)};
}
constexpr SettingKey text(std::string_view name, std::string_view builtin, std::optional<std::string_view> missing) {
    return {name, SettingForm::string, builtin, missing_value(missing)};
}
constexpr SettingKey binding(size_t row) {
    return {binding_rows[row].key, SettingForm::string, binding_rows[row].classic, std::nullopt};
}

constexpr SettingKey schema[] = {
    integer("monitor", 1, 1),
    text("resolution", "1920x1080", ""),
    integer("video_mode_width", 1920, not_read),
    integer("video_mode_height", 1080, not_read),
    integer("window_width", 1920, not_read),
    integer("window_height", 1080, not_read),
    integer("video_mode_refresh_rate", 60, 0),
    boolean("fullscreen", true, true),
    boolean("vsync", true, true),
    boolean("true_vsync", false, false),
    boolean("guest_vblank_unlocked", false, not_read),
    integer("user_language", 1, 1),
    boolean("mnk_mode", true, true),
    integer("keyboard_preset", 0, 0),
    binding(0),
    binding(1),
    binding(2),
    binding(3),
    binding(4),
    binding(5),
    binding(6),
    binding(7),
    binding(8),
    binding(9),
    binding(10),
    binding(11),
    binding(12),
    binding(13),
    binding(14),
    binding(15),
    binding(16),
    binding(17),
    boolean("round29_xuid_shim", true, true),
    boolean("d3d12_debug", false, false),
    text("log_level", "info", "info"),
    integer("log_max_files", 5, not_read),
    integer("d3d12_adapter", -1, -1),
    integer("draw_resolution_scale_x", 1, 1),
    integer("draw_resolution_scale_y", 1, not_read),
    integer("draw_resolution_scale_threshold", 640, 640),
    boolean("native_2x_msaa", false, false),
    text("swap_post_effect", "none", "none"),
    integer("anisotropic_override", 16, -1),
    text("readback_resolve", "some", "some"),
    boolean("readback_resolve_half_pixel_offset", false, not_read),
    // Read at launch with a default that follows the internal resolution scale.
    boolean("readback_resolve_average_color", true, not_read),
    integer("d3d12_readback_sync_budget_us", 0, not_read),
    integer("vulkan_readback_sync_budget_us", 0, not_read),
    text("readback_some_sync_addrs", "", not_read),
    integer("readback_some_sync_below", 3145728, not_read),
    boolean("readback_some_sporadic_sync", true, not_read),
    integer("guest_present_interval_cap", 1, not_read),
    text("present_effect", "fsr", "bilinear"),
    text("present_fsr_quality_mode", "quality", "auto"),
    {"present_fsr_sharpness_reduction", SettingForm::bare_fraction, std::string_view("0.0"), std::nullopt},
    integer("d3d12_resolve_readback_max_bytes", 0, 0),
    integer("d3d12_none_readback_max_syncs_per_frame", 2, 2),
    integer("d3d12_none_readback_adaptive_us", 6000, 6000),
    integer("d3d12_none_readback_delay_min_bytes", 524288, 524288),
    text("d3d12_none_readback_delayed_addrs", "12948000", "12948000"),
    // The release service's API host for the update check; read, never written.
    {"update_api_host", SettingForm::string, std::string_view("api.github.com"),
     SettingValue(std::string_view("api.github.com")), false},
};

constexpr SettingValue text_value(std::string_view text) { return text; }

constexpr ReadbackTuningKey readback_keys[] = {
    {"readback_resolve", text_value("none"), OrdinaryTuning::kept, {}, text_value("")},
    {"readback_resolve_half_pixel_offset", false, OrdinaryTuning::value, false, std::nullopt},
    {"readback_resolve_average_color", false, OrdinaryTuning::true_at_native_scale, {}, std::nullopt},
    {"d3d12_resolve_readback_max_bytes", 1048576, OrdinaryTuning::value, 0, 0},
    {"d3d12_none_readback_max_syncs_per_frame", 2, OrdinaryTuning::value, 2, 2},
    {"d3d12_none_readback_adaptive_us", 6000, OrdinaryTuning::value, 6000, 0},
    {"d3d12_none_readback_delay_min_bytes", 524288, OrdinaryTuning::value, 524288, 0},
    {"d3d12_none_readback_delayed_addrs", text_value("12948000"), OrdinaryTuning::value, text_value("12948000"),
     text_value("")},
};

// The keys that mark Native are texts and numbers.
bool holds(const SettingsDocument& document, std::string_view key, const SettingValue& expected,
           const SettingValue& fallback) {
    if (const auto* text = std::get_if<std::string_view>(&expected)) {
        return document.get_string(key, std::get<std::string_view>(fallback)) == *text;
    }
    return document.get_int(key, std::get<int32_t>(fallback)) == std::get<int32_t>(expected);
}

template <typename T>
T when_missing(std::string_view key, SettingForm form) {
    for (const SettingKey& entry : schema) {
        if (entry.name != key || entry.form != form || !entry.when_missing) continue;
        if (const T* value = std::get_if<T>(&*entry.when_missing)) return *value;
    }
    throw std::invalid_argument("no missing-key default for setting " + std::string(key));
}

}  // namespace

std::span<const SettingKey> settings_schema() { return schema; }

std::span<const KeyBindingRow> key_binding_rows() { return binding_rows; }

std::span<const ReadbackTuningKey> readback_tuning_keys() { return readback_keys; }

std::string_view layout_text(const KeyBindingRow& row, int32_t layout) {
    if (layout == kLayoutWasd) return row.wasd;
    if (layout == kLayoutTarnwell) return row.tarnwell;
    return row.classic;
}

int32_t read_int(const SettingsDocument& document, std::string_view key) {
    return document.get_int(key, when_missing<int32_t>(key, SettingForm::integer));
}

bool read_bool(const SettingsDocument& document, std::string_view key) {
    return document.get_bool(key, when_missing<bool>(key, SettingForm::boolean));
}

std::string read_string(const SettingsDocument& document, std::string_view key) {
    return document.get_string(key, when_missing<std::string_view>(key, SettingForm::string));
}

std::string update_api_host(const SettingsDocument& document) { return read_string(document, "update_api_host"); }

void write_builtin_defaults(SettingsDocument& document) {
    for (const SettingKey& entry : schema) {
        if (!entry.written) continue;
        switch (entry.form) {
        case SettingForm::integer: document.set_int(entry.name, std::get<int32_t>(entry.builtin)); break;
        case SettingForm::boolean: document.set_bool(entry.name, std::get<bool>(entry.builtin)); break;
        case SettingForm::string: document.set_string(entry.name, std::get<std::string_view>(entry.builtin)); break;
        case SettingForm::bare_fraction: document.set_raw(entry.name, std::get<std::string_view>(entry.builtin)); break;
        }
    }
}

// Tested in table order; the first key that differs decides.
bool has_native_readback_tuning(const SettingsDocument& document) {
    for (const ReadbackTuningKey& key : readback_keys) {
        if (key.detection_default && !holds(document, key.name, key.native, *key.detection_default)) return false;
    }
    return true;
}
