#include "launcher/graphics/graphics_settings.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/settings/settings_schema.h"

GraphicsControls graphics_controls_from_settings(const SettingsDocument& document) {
    GraphicsControls graphics;
    graphics.internalResolution = resolution_scale_position(read_int(document, "draw_resolution_scale_x"));
    graphics.postProcessing = post_effect_position(read_string(document, "swap_post_effect"));
    graphics.msaa = read_bool(document, "native_2x_msaa");
    graphics.readbackResolve = readback_resolve_position(read_string(document, "readback_resolve"));
    graphics.anisotropic = anisotropic_position(read_int(document, "anisotropic_override"));
    graphics.upscaleThreshold = upscale_threshold_position(read_int(document, "draw_resolution_scale_threshold"));
    graphics.presentFsr = present_effect_position(read_string(document, "present_effect"));
    graphics.fsrQuality = fsr_quality_position(read_string(document, "present_fsr_quality_mode"));
    graphics.verticalSync = vsync_position(read_bool(document, "vsync"), read_bool(document, "true_vsync"));
    graphics.profile = detect_profile(graphics, has_native_readback_tuning(document));
    return graphics;
}
