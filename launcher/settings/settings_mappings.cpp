/*
 * Translates between stored settings values and list positions, mostly by searching a constant
 * table one way and indexing it the other. position_of, valid_position and value_at carry the
 * shared lookup, and each caller supplies its own fallback for an unknown value or an invalid
 * position. The functions keep no state, and the string views they return point at literals, so
 * they stay valid for the whole run.
 */
#include "launcher/settings/settings_mappings.h"

#include <algorithm>

namespace {

// The index in each table is the list position, so inserting or reordering entries must go
// together with the order in which the window fills its list. Code 2 is absent here, so a position
// is not simply the code minus 1: code 3 is position 1.
constexpr int32_t language_codes[] = {1, 3, 4, 5, 6};
constexpr std::string_view log_levels[] = {"trace", "info", "warn", "error"};
constexpr std::string_view post_effects[] = {"none", "fxaa", "fxaa_extreme"};
constexpr std::string_view readback_modes[] = {"full", "some", "fast", "none"};
constexpr int32_t anisotropic_levels[] = {-1, 2, 4, 8, 16};
constexpr int32_t upscale_thresholds[] = {0, 160, 320, 640, 960, 1280};
constexpr std::string_view present_effects[] = {"bilinear", "cas", "fsr", "fsr2", "fsr3"};
constexpr std::string_view fsr_quality_modes[] = {"auto", "nativeaa", "quality", "balanced", "performance",
                                                  "ultra_performance"};

// Callers name T explicitly because a plain array does not deduce a std::span parameter.
template <typename T, typename V>
int position_of(std::span<const T> items, const V& value, int otherwise) {
    const auto found = std::find(items.begin(), items.end(), value);
    return found == items.end() ? otherwise : static_cast<int>(found - items.begin());
}

template <typename T>
bool valid_position(std::span<const T> items, int position) {
    // The sign is tested before the cast, which would turn a negative position into a huge index.
    return position >= 0 && static_cast<size_t>(position) < items.size();
}

template <typename T>
T value_at(std::span<const T> items, int position, T otherwise) {
    return valid_position(items, position) ? items[static_cast<size_t>(position)] : otherwise;
}

}  // namespace

int window_mode_position(bool fullscreen) { return fullscreen ? 0 : 1; }

bool window_mode_fullscreen(int position) { return position == 0; }

int vsync_position(bool vsync, bool true_vsync) {
    // true_vsync counts only while vsync is on; a stored false/true pair still selects position 0.
    if (!vsync) return 0;
    return true_vsync ? 2 : 1;
}

std::optional<VsyncKeys> vsync_keys(int position) {
    switch (position) {
        case 0: return VsyncKeys{false, false, true};
        case 1: return VsyncKeys{true, false, false};
        case 2: return VsyncKeys{true, true, true};
        default: return std::nullopt;
    }
}

int language_position(int32_t code) { return position_of<int32_t>(language_codes, code, 0); }

int32_t language_code(int position) { return value_at<int32_t>(language_codes, position, 1); }

int keyboard_preset_position(int32_t preset) { return preset >= 0 && preset <= 3 ? preset : 0; }

int32_t keyboard_preset_value(int position) { return position >= 0 && position <= 3 ? position : 0; }

int log_level_position(std::string_view level) { return position_of<std::string_view>(log_levels, level, 1); }

std::optional<std::string_view> log_level_value(int position) {
    if (!valid_position<std::string_view>(log_levels, position)) return std::nullopt;
    return log_levels[static_cast<size_t>(position)];
}

// With adapter_indices {0, 2}, stored index 2 is found at 1 and gives position 2. A stored -1 or
// an adapter no longer in the list gives position 0.
int adapter_position(int32_t stored_index, std::span<const int> adapter_indices) {
    const int found = position_of<int>(adapter_indices, stored_index, -1);
    return found < 0 ? 0 : found + 1;
}

int32_t adapter_value(int position, std::span<const int> adapter_indices) {
    // Position 0 becomes -1 here, which is invalid and so yields the automatic choice, as does
    // CB_ERR.
    return value_at<int>(adapter_indices, position - 1, -1);
}

// Clamping first keeps the subtraction from overflowing: 0 selects position 0, and 7 selects
// position 3.
int resolution_scale_position(int32_t scale) { return std::clamp<int32_t>(scale, 1, 4) - 1; }

int32_t resolution_scale_value(int position) { return position >= 0 && position <= 3 ? position + 1 : 1; }

int post_effect_position(std::string_view effect) { return position_of<std::string_view>(post_effects, effect, 0); }

std::string_view post_effect_value(int position) {
    return value_at<std::string_view>(post_effects, position, "none");
}

int readback_resolve_position(std::string_view mode) {
    // An unknown mode selects "some", while an invalid position stores "none" below; the two
    // fallbacks differ.
    return position_of<std::string_view>(readback_modes, mode, 1);
}

std::string_view readback_resolve_value(int position) {
    return value_at<std::string_view>(readback_modes, position, "none");
}

int anisotropic_position(int32_t level) { return position_of<int32_t>(anisotropic_levels, level, 0); }

int32_t anisotropic_value(int position) { return value_at<int32_t>(anisotropic_levels, position, -1); }

int upscale_threshold_position(int32_t pixels) {
    if (pixels == 0) return 0;
    // The first bucket whose upper bound holds the value; negatives fall in 160.
    for (size_t bucket = 1; bucket + 1 < std::size(upscale_thresholds); ++bucket) {
        if (pixels <= upscale_thresholds[bucket]) return static_cast<int>(bucket);
    }
    return 5;
}

int32_t upscale_threshold_value(int position) { return value_at<int32_t>(upscale_thresholds, position, 640); }

int present_effect_position(std::string_view effect) {
    return position_of<std::string_view>(present_effects, effect, 0);
}

std::string_view present_effect_value(int position) {
    return value_at<std::string_view>(present_effects, position, "bilinear");
}

int fsr_quality_position(std::string_view mode) {
    return position_of<std::string_view>(fsr_quality_modes, mode, 0);
}

std::string_view fsr_quality_value(int position) {
    return value_at<std::string_view>(fsr_quality_modes, position, "auto");
}
