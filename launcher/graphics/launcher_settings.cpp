#include "launcher/graphics/launcher_settings.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/readback_tuning.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/settings/settings_schema.h"

#include <string>

namespace {

void store_display_mode(SettingsDocument& document, const DisplayControls& display) {
    if (display.monitor < 1) return;
    document.set_int("monitor", display.monitor);
    if (display.modeWidth > 0 && display.modeHeight > 0) {
        document.set_int("video_mode_width", display.modeWidth);
        document.set_int("video_mode_height", display.modeHeight);
        document.set_int("window_width", display.modeWidth);
        document.set_int("window_height", display.modeHeight);
        document.set_string("resolution", mode_text(display.modeWidth, display.modeHeight));
    }
    if (display.refreshRate > 1) document.set_int("video_mode_refresh_rate", display.refreshRate);
}

void store_graphics(SettingsDocument& document, const GraphicsControls& graphics) {
    const std::string scale = std::to_string(resolution_scale_value(graphics.internalResolution));
    document.set_raw("draw_resolution_scale_x", scale);
    document.set_raw("draw_resolution_scale_y", scale);
    document.set_string("swap_post_effect", post_effect_value(graphics.postProcessing));
    document.set_raw("native_2x_msaa", graphics.msaa ? "true" : "false");
    document.set_string("readback_resolve", readback_resolve_value(graphics.readbackResolve));
    document.set_raw("anisotropic_override", std::to_string(anisotropic_value(graphics.anisotropic)));
    document.set_raw("draw_resolution_scale_threshold",
                     std::to_string(upscale_threshold_value(graphics.upscaleThreshold)));
    document.set_string("present_effect", present_effect_value(graphics.presentFsr));
    document.set_string("present_fsr_quality_mode", fsr_quality_value(graphics.fsrQuality));
}

}  // namespace

DisplayControls display_controls_from_settings(const SettingsDocument& document) {
    DisplayControls display;
    display.monitor = read_int(document, "monitor");
    if (const auto size = parse_mode_text(read_string(document, "resolution"))) {
        display.modeWidth = size->first;
        display.modeHeight = size->second;
    }
    display.refreshRate = read_int(document, "video_mode_refresh_rate");
    display.windowMode = window_mode_position(read_bool(document, "fullscreen"));
    display.userLanguage = language_position(read_int(document, "user_language"));
    display.adapter = read_int(document, "d3d12_adapter");
    return display;
}

KeyboardControls keyboard_controls_from_settings(const SettingsDocument& document) {
    KeyboardControls keyboard;
    keyboard.enabled = read_bool(document, "mnk_mode");
    keyboard.layoutPreset = keyboard_preset_position(read_int(document, "keyboard_preset"));
    for (size_t row = 0; row < keyboard.bindings.size(); ++row) {
        const KeyBindingRow& binding = key_binding_rows()[row];
        keyboard.bindings[row] = document.get_string(binding.key, layout_text(binding, keyboard.layoutPreset));
    }
    return keyboard;
}

AdvancedControls advanced_controls_from_settings(const SettingsDocument& document) {
    AdvancedControls advanced;
    advanced.xuidShim = read_bool(document, "round29_xuid_shim");
    advanced.debugLayer = read_bool(document, "d3d12_debug");
    advanced.logLevel = log_level_position(read_string(document, "log_level"));
    return advanced;
}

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

LauncherSettings launcher_settings_from(const SettingsDocument& document) {
    return {display_controls_from_settings(document), keyboard_controls_from_settings(document),
            advanced_controls_from_settings(document), graphics_controls_from_settings(document)};
}

StoredDisplayChoice stored_display_choice(const SettingsDocument& document) {
    return {document.get_int("monitor", 0), read_string(document, "resolution"),
            read_int(document, "video_mode_refresh_rate")};
}

void store_launcher_settings(SettingsDocument& document, const LauncherSettings& settings) {
    // Before anything is written: leaving Native clears its tuning.
    const bool had_native_tuning = has_native_readback_tuning(document);
    const DisplayControls& display = settings.display;
    store_display_mode(document, display);
    document.set_bool("fullscreen", window_mode_fullscreen(display.windowMode));
    if (const auto vsync = vsync_keys(settings.graphics.verticalSync)) {
        document.set_bool("vsync", vsync->vsync);
        document.set_bool("true_vsync", vsync->true_vsync);
        document.set_bool("guest_vblank_unlocked", vsync->guest_vblank_unlocked);
    }
    document.set_int("user_language", language_code(display.userLanguage));

    const KeyboardControls& keyboard = settings.keyboard;
    document.set_bool("mnk_mode", keyboard.enabled);
    document.set_int("keyboard_preset", keyboard_preset_value(keyboard.layoutPreset));
    for (size_t row = 0; row < keyboard.bindings.size(); ++row) {
        document.set_string(key_binding_rows()[row].key, keyboard.bindings[row]);
    }

    const AdvancedControls& advanced = settings.advanced;
    document.set_bool("round29_xuid_shim", advanced.xuidShim);
    document.set_bool("d3d12_debug", advanced.debugLayer);
    if (const auto level = log_level_value(advanced.logLevel)) document.set_string("log_level", *level);
    // Without a choice the file's value is written in its place: a key missing
    // now would be added later, after all the others.
    document.set_int("d3d12_adapter", display.adapter ? *display.adapter : read_int(document, "d3d12_adapter"));

    store_graphics(document, settings.graphics);
    write_profile_readback_tuning(document, settings.graphics, had_native_tuning);
}
