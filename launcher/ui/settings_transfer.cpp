#include "launcher/ui/settings_transfer.h"

#include "common/text_number.h"
#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/readback_tuning.h"
#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/display_page.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/key_bindings.h"
#include "launcher/ui/keyboard_page.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_window.h"
#include "launcher/ui/settings_messages.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

SettingsDocument settings_document;

namespace {

// Set while the settings file exists but the last load could not read it.
bool settings_unread = false;
unsigned long settings_read_error = 0;

// What apply_settings_to_controls met and has not been shown yet.
enum class PendingError { none, read, save };
PendingError pending_error = PendingError::none;
SettingsSave pending_save;

void load_settings_file() {
    if (settings_document.load(launcher_files.settings_path)) {
        settings_unread = false;
        return;
    }
    const DWORD error = GetLastError();
    // A missing file is an empty document; any other failure leaves a file
    // the next save would replace without its lines.
    settings_unread = error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
    settings_read_error = error;
    if (settings_unread) pending_error = PendingError::read;
}

std::string combo_item_text(int id, int position) {
    HWND combo = control(id);
    const int length = static_cast<int>(SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(position), 0));
    if (length < 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

// The leading number of a "60 Hz" item; 0 when there is none.
int refresh_item_rate(int position) { return ParseLeadingInt32(combo_item_text(kIdRefreshRate, position)).value_or(0); }

std::vector<int> adapter_indices() {
    std::vector<int> indices;
    for (size_t i = 1; i < Adapters.size(); ++i) indices.push_back(Adapters[i].index);
    return indices;
}

std::string mode_text(const DisplayMode& mode) { return std::to_string(mode.width) + "x" + std::to_string(mode.height); }

void apply_display_settings() {
    const int32_t monitor_number = read_int(settings_document, "monitor");
    int monitor_position = 0;
    if (monitor_number > 0) {
        for (size_t i = 0; i < Monitors.size(); ++i) {
            if (Monitors[i].number == monitor_number) {
                monitor_position = static_cast<int>(i);
                break;
            }
        }
    }
    select_list_item(kIdMonitor, monitor_position);
    fill_resolution_list();

    const std::string resolution = read_string(settings_document, "resolution");
    const int32_t refresh = read_int(settings_document, "video_mode_refresh_rate");
    const int monitor = selected_monitor();
    if (monitor < 0) return;
    if (!resolution.empty()) {
        const std::vector<DisplayMode>& modes = Monitors[monitor].modes;
        for (size_t i = 0; i < modes.size(); ++i) {
            if (mode_text(modes[i]) == resolution) {
                select_list_item(kIdResolution, static_cast<int>(i));
                fill_refresh_rate_list();
                break;
            }
        }
    }
    if (refresh > 0) {
        const int count = static_cast<int>(SendMessageA(control(kIdRefreshRate), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            if (refresh_item_rate(i) == refresh) {
                select_list_item(kIdRefreshRate, i);
                break;
            }
        }
    }
}

void apply_key_bindings(int32_t keyboard_preset) {
    key_edit_guard = true;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        const KeyBindingRow& binding = key_binding_rows()[row];
        const std::string text =
            settings_document.get_string(binding.key, layout_text(binding, keyboard_preset));
        SetWindowTextA(window_controls.key_fields[row], text.c_str());
    }
    key_edit_guard = false;
}

void store_display_settings() {
    const int monitor = selected_monitor();
    if (monitor < 0) return;
    const MonitorInfo& info = Monitors[monitor];
    settings_document.set_int("monitor", info.number);
    const int mode = list_selection(kIdResolution);
    if (mode >= 0 && mode < static_cast<int>(info.modes.size())) {
        const DisplayMode& chosen = info.modes[mode];
        settings_document.set_int("video_mode_width", chosen.width);
        settings_document.set_int("video_mode_height", chosen.height);
        settings_document.set_int("window_width", chosen.width);
        settings_document.set_int("window_height", chosen.height);
        settings_document.set_string("resolution", mode_text(chosen));
    }
    const int refresh = list_selection(kIdRefreshRate);
    const int rate = refresh >= 0 ? refresh_item_rate(refresh) : 0;
    if (rate > 0) settings_document.set_int("video_mode_refresh_rate", rate);
}

void store_key_bindings() {
    for (int row = 0; row < kKeyBindingCount; ++row) {
        if (!window_controls.key_fields[row]) continue;
        char text[256] = {};
        GetWindowTextA(window_controls.key_fields[row], text, sizeof text);
        settings_document.set_string(key_binding_rows()[row].key, text);
    }
}

}  // namespace

void apply_settings_to_controls() {
    SettingsDocument& document = settings_document;
    pending_error = PendingError::none;
    load_settings_file();
    applying_profile = true;
    select_list_item(kIdProfile, static_cast<int>(has_native_readback_tuning(document) ? GraphicsProfile::Native
                                                                               : GraphicsProfile::Custom));
    apply_display_settings();
    select_list_item(kIdWindowMode, window_mode_position(read_bool(document, "fullscreen")));
    select_list_item(kIdVerticalSync, vsync_position(read_bool(document, "vsync"), read_bool(document, "true_vsync")));
    select_list_item(kIdUserLanguage, language_position(read_int(document, "user_language")));

    set_checked(kIdKeyboardEnable, read_bool(document, "mnk_mode"));
    enable_key_binding_controls(is_checked(kIdKeyboardEnable));
    const int32_t keyboard_preset = read_int(document, "keyboard_preset");
    select_list_item(kIdLayoutPreset, keyboard_preset_position(keyboard_preset));
    apply_key_bindings(keyboard_preset);

    set_checked(kIdXuidShim, read_bool(document, "round29_xuid_shim"));
    set_checked(kIdDebugLayer, read_bool(document, "d3d12_debug"));
    select_list_item(kIdGpu, adapter_position(read_int(document, "d3d12_adapter"), adapter_indices()));
    select_list_item(kIdLogLevel, log_level_position(read_string(document, "log_level")));

    select_list_item(kIdInternalResolution, resolution_scale_position(read_int(document, "draw_resolution_scale_x")));
    select_list_item(kIdPostProcessing, post_effect_position(read_string(document, "swap_post_effect")));
    set_checked(kIdMsaa, read_bool(document, "native_2x_msaa"));
    select_list_item(kIdReadbackResolve, readback_resolve_position(read_string(document, "readback_resolve")));
    select_list_item(kIdAnisotropic, anisotropic_position(read_int(document, "anisotropic_override")));
    select_list_item(kIdUpscaleThreshold, upscale_threshold_position(read_int(document, "draw_resolution_scale_threshold")));
    select_list_item(kIdPresentFsr, present_effect_position(read_string(document, "present_effect")));
    select_list_item(kIdFsrQuality, fsr_quality_position(read_string(document, "present_fsr_quality_mode")));
    applying_profile = false;

    if (run_upscaling_optimizer(false)) {
        const SettingsSave save = store_controls_and_save();
        // An unread file already has its message; the refusal adds nothing.
        if (!save.saved && !save.refused) {
            pending_error = PendingError::save;
            pending_save = save;
        }
    }
    update_fsr_quality_enabled();
    select_list_item(kIdProfile, static_cast<int>(detect_profile(read_graphics_controls(), has_native_readback_tuning(document))));
    update_render_summary();
}

void show_pending_settings_error() {
    const PendingError shown = std::exchange(pending_error, PendingError::none);
    if (shown == PendingError::read) show_read_error(settings_read_error);
    if (shown == PendingError::save) show_save_error(pending_save.error, pending_save.refused);
}

SettingsSave store_controls_and_save() {
    SettingsDocument& document = settings_document;
    const bool had_native_tuning = has_native_readback_tuning(document);

    store_display_settings();
    document.set_bool("fullscreen", window_mode_fullscreen(list_selection(kIdWindowMode)));
    if (const auto vsync = vsync_keys(list_selection(kIdVerticalSync))) {
        document.set_bool("vsync", vsync->vsync);
        document.set_bool("true_vsync", vsync->true_vsync);
        document.set_bool("guest_vblank_unlocked", vsync->guest_vblank_unlocked);
    }
    document.set_int("user_language", language_code(list_selection(kIdUserLanguage)));
    document.set_bool("mnk_mode", is_checked(kIdKeyboardEnable));
    document.set_int("keyboard_preset", keyboard_preset_value(list_selection(kIdLayoutPreset)));
    store_key_bindings();
    document.set_bool("round29_xuid_shim", is_checked(kIdXuidShim));
    document.set_bool("d3d12_debug", is_checked(kIdDebugLayer));
    if (const auto level = log_level_value(list_selection(kIdLogLevel))) document.set_string("log_level", *level);
    document.set_int("d3d12_adapter", adapter_value(list_selection(kIdGpu), adapter_indices()));

    const std::string scale = std::to_string(resolution_scale_value(list_selection(kIdInternalResolution)));
    document.set_raw("draw_resolution_scale_x", scale);
    document.set_raw("draw_resolution_scale_y", scale);
    document.set_string("swap_post_effect", post_effect_value(list_selection(kIdPostProcessing)));
    document.set_raw("native_2x_msaa", is_checked(kIdMsaa) ? "true" : "false");
    document.set_string("readback_resolve", readback_resolve_value(list_selection(kIdReadbackResolve)));
    document.set_raw("anisotropic_override", std::to_string(anisotropic_value(list_selection(kIdAnisotropic))));
    document.set_raw("draw_resolution_scale_threshold",
                     std::to_string(upscale_threshold_value(list_selection(kIdUpscaleThreshold))));
    document.set_string("present_effect", present_effect_value(list_selection(kIdPresentFsr)));
    document.set_string("present_fsr_quality_mode", fsr_quality_value(list_selection(kIdFsrQuality)));

    for (const SettingWrite& write : write_profile_readback_tuning(read_graphics_controls(), had_native_tuning)) {
        if (const bool* flag = std::get_if<bool>(&write.value)) {
            document.set_bool(write.key, *flag);
        } else if (const int32_t* number = std::get_if<int32_t>(&write.value)) {
            document.set_int(write.key, *number);
        } else {
            document.set_string(write.key, std::get<std::string>(write.value));
        }
    }
    if (settings_unread) return {false, true, settings_read_error};
    if (document.save(launcher_files.settings_path)) return {true, false, 0};
    return {false, false, GetLastError()};
}
