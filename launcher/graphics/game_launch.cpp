#include "launcher/graphics/game_launch.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/settings/settings_mappings.h"

namespace {

std::string text_of(bool value) { return value ? "true" : "false"; }

}  // namespace

std::vector<EnvironmentVariable> game_environment(const GraphicsControls& graphics, const SettingsDocument& document,
                                                  int32_t adapter_index) {
    const int32_t scale_value = resolution_scale_value(graphics.internalResolution);
    const std::string scale = std::to_string(scale_value);

    std::vector<EnvironmentVariable> variables = {
        {"TARN_DRAW_RESOLUTION_SCALE_X", scale},
        {"TARN_DRAW_RESOLUTION_SCALE_Y", scale},
        {"TARN_NATIVE_2X_MSAA", text_of(graphics.msaa)},
        {"TARN_SWAP_POST_EFFECT", std::string(post_effect_value(graphics.postProcessing))},
        {"TARN_READBACK_RESOLVE", std::string(readback_resolve_value(graphics.readbackResolve))},
        {"TARN_ANISOTROPIC_OVERRIDE", std::to_string(anisotropic_value(graphics.anisotropic))},
        {"TARN_DRAW_RESOLUTION_SCALE_THRESHOLD", std::to_string(upscale_threshold_value(graphics.upscaleThreshold))},
        {"TARN_PRESENT_EFFECT", std::string(present_effect_value(graphics.presentFsr))},
        {"TARN_PRESENT_FSR_QUALITY_MODE", std::string(fsr_quality_value(graphics.fsrQuality))},
    };
    if (fsr_quality_enabled(graphics)) variables.push_back({"TARN_PRESENT_FSR_SHARPNESS_REDUCTION", "0.0"});
    const bool native_scale = scale_value == 1;
    const std::vector<EnvironmentVariable> rest = {
        {"TARN_READBACK_RESOLVE_HALF_PIXEL_OFFSET", "false"},
        {"TARN_READBACK_RESOLVE_AVERAGE_COLOR",
         text_of(document.get_bool("readback_resolve_average_color", native_scale))},
        {"TARN_D3D12_RESOLVE_READBACK_MAX_BYTES",
         std::to_string(document.get_int("d3d12_resolve_readback_max_bytes", 0))},
        {"TARN_D3D12_NONE_READBACK_MAX_SYNCS_PER_FRAME",
         std::to_string(document.get_int("d3d12_none_readback_max_syncs_per_frame", 2))},
        {"TARN_D3D12_NONE_READBACK_ADAPTIVE_US",
         std::to_string(document.get_int("d3d12_none_readback_adaptive_us", 6000))},
        {"TARN_D3D12_NONE_READBACK_DELAY_MIN_BYTES",
         std::to_string(document.get_int("d3d12_none_readback_delay_min_bytes", 524288))},
        {"TARN_D3D12_NONE_READBACK_DELAYED_ADDRS",
         document.get_string("d3d12_none_readback_delayed_addrs", "12948000")},
        {"TARN_D3D12_READBACK_SYNC_BUDGET_US", "0"},
        {"TARN_VULKAN_READBACK_SYNC_BUDGET_US", "0"},
        {"TARN_READBACK_SOME_SYNC_ADDRS", ""},
        {"TARN_READBACK_SOME_SYNC_BELOW", "3145728"},
        {"TARN_READBACK_SOME_SPORADIC_SYNC", "true"},
        {"TARN_GUEST_PRESENT_INTERVAL_CAP", "1"},
        {"TARN_D3D12_ADAPTER", std::to_string(adapter_index)},
    };
    variables.insert(variables.end(), rest.begin(), rest.end());
    return variables;
}
