#pragma once
// The launcher's fixed lists as data, and stored values <-> their positions.
//
// Each list is one table of its items in the order the window fills it: the
// label it shows and the value the settings store for it. Positions count
// from 0 in that order; a position outside a list (such as CB_ERR for no
// selection) is "invalid". Each *_position function turns a stored value into
// the position to select; its partner turns the selected position back into
// the value to store, each with its list's rule for what the table does not
// hold. Where an invalid position must leave the keys unwritten the result
// is optional.

#include "launcher/settings/settings_schema.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>

template <typename T>
struct ListItem {
    const char* label;
    T value;
};

// The first position whose item holds `value`, else `otherwise`.
template <typename T, size_t N>
constexpr int item_position(const ListItem<T> (&items)[N], const std::type_identity_t<T>& value, int otherwise) {
    for (size_t i = 0; i < N; ++i) {
        if (items[i].value == value) return static_cast<int>(i);
    }
    return otherwise;
}

// For the named positions the profiles and the optimizer use: a value the
// table does not hold fails to compile.
template <typename T, size_t N>
consteval int32_t listed_position(const ListItem<T> (&items)[N], const std::type_identity_t<T>& value) {
    const int position = item_position(items, value, -1);
    if (position < 0) throw std::logic_error("the list holds no such value");
    return position;
}

template <typename T, size_t N>
constexpr bool valid_position(const ListItem<T> (&)[N], int position) {
    return position >= 0 && static_cast<size_t>(position) < N;
}

// The value at `position`, else `otherwise`.
template <typename T, size_t N>
constexpr T item_value(const ListItem<T> (&items)[N], int position, const std::type_identity_t<T>& otherwise) {
    return valid_position(items, position) ? items[static_cast<size_t>(position)].value : otherwise;
}

// The three keys "Vertical Sync:" writes.
struct VsyncKeys {
    bool vsync;
    bool true_vsync;
    bool guest_vblank_unlocked;

    bool operator==(const VsyncKeys&) const = default;
};

inline constexpr ListItem<bool> kWindowModeItems[] = {
    {"Borderless Fullscreen (Recommended)", true},
    {"Windowed", false},
};

inline constexpr ListItem<VsyncKeys> kVerticalSyncItems[] = {
    {"Off / Unlocked Framerate", {false, false, true}},
    {"Standard VSync (Host VSync)", {true, false, false}},
    {"True VSync (Smooth Presentation Pace)", {true, true, true}},
};

inline constexpr ListItem<int32_t> kUserLanguageItems[] = {
    {"English", 1},           {"German (Deutsch)", 3},   {"French (Francais)", 4},
    {"Spanish (Espanol)", 5}, {"Italian (Italiano)", 6},
};

inline constexpr ListItem<int32_t> kLayoutPresetItems[] = {
    {"Classic Korvel (Arrows = Move, S = Pass, D = Shoot, A = Cross, W = Through)", kLayoutClassic},
    {"WASD Layout (W/A/S/D = Move, Space/K = Pass, L = Shoot, J = Cross)", kLayoutWasd},
    {"Tarnwell Default (W/A/S/D = Move, Space/; = A, Backspace/' = B)", kLayoutTarnwell},
    {"Custom Configuration", kLayoutCustom},
};
// The window selects a layout by its value and reads the selection back as one.
static_assert([] {
    for (size_t i = 0; i < std::size(kLayoutPresetItems); ++i) {
        if (kLayoutPresetItems[i].value != static_cast<int32_t>(i)) return false;
    }
    return true;
}());

inline constexpr ListItem<std::string_view> kLogLevelItems[] = {
    {"trace", "trace"},
    {"info", "info"},
    {"warn", "warn"},
    {"error", "error"},
};

// The value is the scale written to draw_resolution_scale_x and _y.
inline constexpr ListItem<int32_t> kInternalResolutionItems[] = {
    {"1x - Native (1280 x 720)", 1},
    {"2x - 2560 x 1440 (recommended for 1080p+)", 2},
    {"3x - 3840 x 2160 (for 4K displays)", 3},
    {"4x - 5120 x 2880 (very demanding)", 4},
};

inline constexpr ListItem<std::string_view> kPostProcessingItems[] = {
    {"None", "none"},
    {"FXAA (light edge anti-aliasing)", "fxaa"},
    {"FXAA Extreme (strongest edge AA)", "fxaa_extreme"},
};

inline constexpr ListItem<std::string_view> kReadbackResolveItems[] = {
    {"Full (most compatible, slowest)", "full"},
    {"Some (needed for team-select with 2x+)", "some"},
    {"Fast (1-frame delay, every frame)", "fast"},
    {"None (fastest; breaks globe pick at 2x+)", "none"},
};

// -1 leaves the filtering to the game.
inline constexpr ListItem<int32_t> kAnisotropicItems[] = {
    {"Off (let the game decide)", -1}, {"2x", 2}, {"4x", 4}, {"8x", 8}, {"16x (sharpest pitch/ground textures)", 16},
};

// In pixels, ascending: upscale_threshold_position reads them as buckets.
inline constexpr ListItem<int32_t> kUpscaleThresholdItems[] = {
    {"Off - upscale everything (may black-screen)", 0},
    {"160px - protect 1/8-res surfaces", 160},
    {"320px - protect 1/4-res (often still blacks out)", 320},
    {"640px - protect half-res (recommended, fixes replays)", 640},
    {"960px - protect most offscreen surfaces", 960},
    {"1280px - only upscale the main render target", 1280},
};

inline constexpr ListItem<std::string_view> kPresentFsrItems[] = {
    {"Bilinear (default)", "bilinear"},
    {"CAS (sharpen only)", "cas"},
    {"FSR 1.0 (spatial upscale + sharpen)", "fsr"},
    {"FSR 2 (temporal, experimental)", "fsr2"},
    {"FSR 3 (temporal, experimental)", "fsr3"},
};

inline constexpr ListItem<std::string_view> kFsrQualityItems[] = {
    {"Auto (use guest output size as-is)", "auto"}, {"Native AA (1.0x, sharpen only)", "nativeaa"},
    {"Quality (~1.5x upscale)", "quality"},         {"Balanced (~1.7x upscale)", "balanced"},
    {"Performance (~2.0x upscale)", "performance"}, {"Ultra Performance (~3.0x upscale)", "ultra_performance"},
};

// "Window Mode:": fullscreen true or false.
int window_mode_position(bool fullscreen);
bool window_mode_fullscreen(int position);

// "Vertical Sync:": vsync false is the first item; true_vsync tells the
// other two apart. guest_vblank_unlocked is not read.
int vsync_position(bool vsync, bool true_vsync);
std::optional<VsyncKeys> vsync_keys(int position);  // nothing: write none of the three

// "User Language:": another code selects English; an invalid position stores 1.
int language_position(int32_t code);
int32_t language_code(int position);

// "Layout Preset:": the keyboard_preset value itself, 0 to 3.
int keyboard_preset_position(int32_t preset);
int32_t keyboard_preset_value(int position);

// "Log Level:" (case-sensitive).
int log_level_position(std::string_view level);
std::optional<std::string_view> log_level_value(int position);  // nothing: leave the key alone

// "GPU / Graphics Card:": position 0 is the automatic choice (-1); position
// k + 1 is the adapter whose DXGI index is adapter_indices[k].
int adapter_position(int32_t stored_index, std::span<const int> adapter_indices);
int32_t adapter_value(int position, std::span<const int> adapter_indices);

// "Internal Resolution:": a stored scale outside 1 to 4 selects the nearest.
int resolution_scale_position(int32_t scale);
int32_t resolution_scale_value(int position);

int post_effect_position(std::string_view effect);
std::string_view post_effect_value(int position);

int readback_resolve_position(std::string_view mode);
std::string_view readback_resolve_value(int position);

int anisotropic_position(int32_t level);
int32_t anisotropic_value(int position);

// "Upscale Threshold:": other stored values select the bucket they fall in.
int upscale_threshold_position(int32_t pixels);
int32_t upscale_threshold_value(int position);

int present_effect_position(std::string_view effect);
std::string_view present_effect_value(int position);

int fsr_quality_position(std::string_view mode);
std::string_view fsr_quality_value(int position);
