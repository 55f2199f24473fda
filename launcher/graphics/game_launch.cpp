#include "launcher/graphics/game_launch.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/settings/settings_schema.h"

#include <algorithm>
#include <cwctype>

namespace {

std::string text_of(bool value) { return value ? "true" : "false"; }

// The name of a "NAME=value" entry; the system's "=C:=C:\\..." entries keep
// their leading equals sign.
std::wstring_view name_of(std::wstring_view entry) { return entry.substr(0, entry.find(L'=', 1)); }

std::wstring upper(std::wstring_view text) {
    std::wstring result(text);
    for (wchar_t& c : result) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    return result;
}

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
         std::to_string(read_int(document, "d3d12_resolve_readback_max_bytes"))},
        {"TARN_D3D12_NONE_READBACK_MAX_SYNCS_PER_FRAME",
         std::to_string(read_int(document, "d3d12_none_readback_max_syncs_per_frame"))},
        {"TARN_D3D12_NONE_READBACK_ADAPTIVE_US", std::to_string(read_int(document, "d3d12_none_readback_adaptive_us"))},
        {"TARN_D3D12_NONE_READBACK_DELAY_MIN_BYTES",
         std::to_string(read_int(document, "d3d12_none_readback_delay_min_bytes"))},
        {"TARN_D3D12_NONE_READBACK_DELAYED_ADDRS", read_string(document, "d3d12_none_readback_delayed_addrs")},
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

std::string game_start_failure_text(unsigned long error, std::string_view system_text) {
    constexpr unsigned long kElevationRequired = 740;
    std::string text = "Failed to start game process. System error code: " + std::to_string(error) + "\r\n\r\n" +
                       std::string(system_text);
    if (error == kElevationRequired) {
        text += std::string("\r\n\r\n'") + kGameExecutable +
                "' is set to run as administrator (in its Properties, on the Compatibility tab), and Settings.exe "
                "cannot start it that way. Clear \"Run this program as an administrator\" there, or start "
                "Settings.exe as administrator.";
    }
    return text;
}

std::string absent_adapter_text(int32_t index) {
    const std::string adapter = "Adapter " + std::to_string(index);
    return adapter +
           ", the graphics card the settings choose, is not connected, so the game chooses its graphics "
           "card itself. The settings keep " +
           adapter + " for when it is back.";
}

std::wstring environment_block(const std::vector<std::wstring>& inherited, const std::vector<std::wstring>& own) {
    std::vector<std::wstring> entries;
    for (const std::wstring& entry : inherited) {
        if (!upper(name_of(entry)).starts_with(L"TARN_")) entries.push_back(entry);
    }
    entries.insert(entries.end(), own.begin(), own.end());
    std::stable_sort(entries.begin(), entries.end(), [](const std::wstring& a, const std::wstring& b) {
        return upper(name_of(a)) < upper(name_of(b));
    });
    std::wstring block;
    for (const std::wstring& entry : entries) block.append(entry).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}
