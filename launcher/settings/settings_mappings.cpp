#include "launcher/settings/settings_mappings.h"

#include <algorithm>
#include <iterator>

int window_mode_position(bool fullscreen) { return item_position(kWindowModeItems, fullscreen, 0); }

bool window_mode_fullscreen(int position) { return item_value(kWindowModeItems, position, false); }

int vsync_position(bool vsync, bool true_vsync) {
    // With vsync off, true_vsync does not count.
    for (size_t i = 0; i < std::size(kVerticalSyncItems); ++i) {
        const VsyncKeys& keys = kVerticalSyncItems[i].value;
        if (keys.vsync == vsync && (!vsync || keys.true_vsync == true_vsync)) return static_cast<int>(i);
    }
    return 0;
}

std::optional<VsyncKeys> vsync_keys(int position) {
    if (!valid_position(kVerticalSyncItems, position)) return std::nullopt;
    return kVerticalSyncItems[position].value;
}

int language_position(int32_t code) { return item_position(kUserLanguageItems, code, 0); }

int32_t language_code(int position) { return item_value(kUserLanguageItems, position, 1); }

int keyboard_preset_position(int32_t preset) { return item_position(kLayoutPresetItems, preset, 0); }

int32_t keyboard_preset_value(int position) { return item_value(kLayoutPresetItems, position, kLayoutClassic); }

int log_level_position(std::string_view level) { return item_position(kLogLevelItems, level, 1); }

std::optional<std::string_view> log_level_value(int position) {
    if (!valid_position(kLogLevelItems, position)) return std::nullopt;
    return kLogLevelItems[position].value;
}

int adapter_position(int32_t stored_index, std::span<const int> adapter_indices) {
    const auto found = std::find(adapter_indices.begin(), adapter_indices.end(), stored_index);
    return found == adapter_indices.end() ? 0 : static_cast<int>(found - adapter_indices.begin()) + 1;
}

int32_t adapter_value(int position, std::span<const int> adapter_indices) {
    if (position < 1 || static_cast<size_t>(position) > adapter_indices.size()) return -1;
    return adapter_indices[static_cast<size_t>(position) - 1];
}

int resolution_scale_position(int32_t scale) {
    const int32_t lowest = std::begin(kInternalResolutionItems)->value;
    const int32_t highest = std::rbegin(kInternalResolutionItems)->value;
    return item_position(kInternalResolutionItems, std::clamp(scale, lowest, highest), 0);
}

int32_t resolution_scale_value(int position) { return item_value(kInternalResolutionItems, position, 1); }

int post_effect_position(std::string_view effect) { return item_position(kPostProcessingItems, effect, 0); }

std::string_view post_effect_value(int position) { return item_value(kPostProcessingItems, position, "none"); }

int readback_resolve_position(std::string_view mode) { return item_position(kReadbackResolveItems, mode, 1); }

std::string_view readback_resolve_value(int position) { return item_value(kReadbackResolveItems, position, "none"); }

int anisotropic_position(int32_t level) { return item_position(kAnisotropicItems, level, 0); }

int32_t anisotropic_value(int position) { return item_value(kAnisotropicItems, position, -1); }

int upscale_threshold_position(int32_t pixels) {
    if (pixels == 0) return item_position(kUpscaleThresholdItems, 0, 0);
    // The first bucket after Off whose upper bound holds the value; negatives
    // fall in the first, everything above the one before last in the last.
    const int last = static_cast<int>(std::size(kUpscaleThresholdItems)) - 1;
    for (int bucket = 1; bucket < last; ++bucket) {
        if (pixels <= kUpscaleThresholdItems[bucket].value) return bucket;
    }
    return last;
}

int32_t upscale_threshold_value(int position) { return item_value(kUpscaleThresholdItems, position, 640); }

int present_effect_position(std::string_view effect) { return item_position(kPresentFsrItems, effect, 0); }

std::string_view present_effect_value(int position) { return item_value(kPresentFsrItems, position, "bilinear"); }

int fsr_quality_position(std::string_view mode) { return item_position(kFsrQualityItems, mode, 0); }

std::string_view fsr_quality_value(int position) { return item_value(kFsrQualityItems, position, "auto"); }
