#include "launcher/graphics/render_summary.h"

#include "launcher/settings/settings_mappings.h"

namespace {

std::string anti_aliasing_text(const GraphicsControls& controls) {
    std::string text = controls.msaa ? "Native 2x MSAA + " : "";
    if (controls.postProcessing == kPostFxaa) return text + "FXAA";
    if (controls.postProcessing == kPostFxaaExtreme) return text + "FXAA Extreme";
    return text + "None";
}

std::string filter_text(int32_t position) {
    constexpr const char* kFilters[] = {"Off", "2x", "4x", "8x", "16x"};
    return position >= 0 && position <= 4 ? kFilters[position] : "Off";
}

std::string scaler_text(int32_t position) {
    constexpr const char* kScalers[] = {"Bilinear", "CAS", "FSR1", "FSR2", "FSR3"};
    return position >= 0 && position <= 4 ? kScalers[position] : "Bilinear";
}

std::string threshold_text(int32_t position) {
    const int32_t pixels = upscale_threshold_value(position);
    return pixels == 0 ? "off" : std::to_string(pixels) + "px";
}

}  // namespace

std::string render_summary_line(const GraphicsControls& controls) {
    const int32_t scale = resolution_scale_value(controls.internalResolution);
    return "Render: " + std::to_string(1280 * scale) + "x" + std::to_string(720 * scale) +
           "   |   AA: " + anti_aliasing_text(controls) + "   |   AF: " + filter_text(controls.anisotropic) +
           "   |   Present: " + scaler_text(controls.presentFsr) +
           "   |   RT: " + threshold_text(controls.upscaleThreshold);
}
