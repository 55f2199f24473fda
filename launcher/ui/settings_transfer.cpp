#include "launcher/ui/settings_transfer.h"

#include "common/text_number.h"
#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/graphics_settings.h"
#include "launcher/graphics/readback_tuning.h"
#include "launcher/graphics/upscaling_optimizer.h"
#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/display_page.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/key_bindings.h"
#include "launcher/ui/keyboard_page.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/settings_messages.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

SettingsDocument settings_document;

namespace {

// What apply_settings_to_controls met and has not been shown yet.
enum class PendingError { none, read, save };

struct LoadStatus {
    // Set while the settings file exists but the last load could not read it.
    bool unread = false;
    unsigned long read_error = 0;
    PendingError pending = PendingError::none;
    SettingsSave failed_save;  // when pending is save
};

LoadStatus load_status;

LoadResult load_settings_file() {
    const LoadResult loaded = settings_document.load(launcher_files.settings_path);
    // A missing file is an empty document; any other failure leaves a file
    // the next save would replace without its lines.
    load_status.unread = loaded.outcome == LoadOutcome::unreadable;
    load_status.read_error = loaded.error;
    if (load_status.unread) load_status.pending = PendingError::read;
    return loaded;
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

std::string mode_text(const DisplayMode& mode) { return std::to_string(mode.width) + "x" + std::to_string(mode.height); }

// Stored monitors, modes and rates absent today join the lists.
void add_stored_display_entries() {
    // Only a monitor the file names: the default number may be one that is not attached.
    add_stored_display_choice(Monitors, {settings_document.get_int("monitor", 0),
                                         read_string(settings_document, "resolution"),
                                         read_int(settings_document, "video_mode_refresh_rate")});
    fill_monitor_list();
}

// The GPU list once the adapters are known; a stored adapter absent today joins it.
void apply_gpu_setting() {
    const int32_t stored = read_int(settings_document, "d3d12_adapter");
    add_stored_adapter(Adapters, stored);
    fill_gpu_list();
    select_list_item(kIdGpu, adapter_position(stored, adapter_indices()));
}

void apply_display_settings() {
    add_stored_display_entries();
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
    // 0 and 1 stand for the hardware's default, which no item lists.
    if (refresh > 1) {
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
    std::array<std::string, kKeyBindingCount> texts;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        const KeyBindingRow& binding = key_binding_rows()[row];
        texts[row] = settings_document.get_string(binding.key, layout_text(binding, keyboard_preset));
    }
    show_key_bindings(texts, keyboard_preset_position(keyboard_preset));
}

void apply_keyboard_settings() {
    const SettingsDocument& document = settings_document;
    set_checked(kIdKeyboardEnable, read_bool(document, "mnk_mode"));
    enable_key_binding_controls(is_checked(kIdKeyboardEnable));
    const int32_t keyboard_preset = read_int(document, "keyboard_preset");
    select_list_item(kIdLayoutPreset, keyboard_preset_position(keyboard_preset));
    apply_key_bindings(keyboard_preset);
}

void apply_advanced_settings() {
    const SettingsDocument& document = settings_document;
    set_checked(kIdXuidShim, read_bool(document, "round29_xuid_shim"));
    set_checked(kIdDebugLayer, read_bool(document, "d3d12_debug"));
    select_list_item(kIdLogLevel, log_level_position(read_string(document, "log_level")));
}

// The graphics controls as the document sets them, with the Display page's
// Vertical Sync as it is now.
GraphicsControls stored_graphics() {
    GraphicsControls graphics = graphics_controls_from_settings(settings_document);
    graphics.verticalSync = list_selection(kIdVerticalSync);
    return graphics;
}

// What follows from the graphics controls: the FSR quality's state, the
// profile they amount to and the summary line.
void show_graphics_state() {
    update_fsr_quality_enabled();
    select_profile(detect_profile(read_graphics_controls(), has_native_readback_tuning(settings_document)));
    update_render_summary();
}

void apply_graphics_settings() {
    write_graphics_controls(stored_graphics());
    show_graphics_state();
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
    if (rate > 1) settings_document.set_int("video_mode_refresh_rate", rate);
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

LoadResult apply_settings_to_controls() {
    SettingsDocument& document = settings_document;
    load_status.pending = PendingError::none;
    const LoadResult loaded = load_settings_file();
    apply_display_settings();
    select_list_item(kIdWindowMode, window_mode_position(read_bool(document, "fullscreen")));
    select_list_item(kIdVerticalSync, vsync_position(read_bool(document, "vsync"), read_bool(document, "true_vsync")));
    select_list_item(kIdUserLanguage, language_position(read_int(document, "user_language")));
    if (adapters_listed()) apply_gpu_setting();
    if (window_controls.built[kPageKeyboard]) apply_keyboard_settings();
    if (window_controls.advanced_built) apply_advanced_settings();
    if (window_controls.built[kPageGraphics]) apply_graphics_settings();

    // The optimizer needs the Graphics page only when it changes something.
    if (!window_controls.built[kPageGraphics] && optimize_for_upscaling(stored_graphics(), false).changed) {
        ensure_page(kPageGraphics);
    }
    if (window_controls.built[kPageGraphics] && run_upscaling_optimizer(false)) {
        const SettingsSave save = store_controls_and_save();
        // An unread file already has its message; the refusal adds nothing.
        if (!save.saved && !save.refused) {
            load_status.pending = PendingError::save;
            load_status.failed_save = save;
        }
    }
    if (window_controls.built[kPageGraphics]) show_graphics_state();
    return loaded;
}

void show_pending_settings_error(const char* read_lead) {
    const PendingError shown = std::exchange(load_status.pending, PendingError::none);
    if (shown == PendingError::read) show_read_error(load_status.read_error, read_lead);
    if (shown == PendingError::save) show_save_error(load_status.failed_save.error, load_status.failed_save.refused);
}

SettingsSave store_controls_and_save() {
    ensure_settings_pages();
    ensure_gpu_list();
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
    // Until the adapters are being read (a save at start) the list holds no choice: the file's stays.
    if (adapters_listed()) document.set_int("d3d12_adapter", adapter_value(list_selection(kIdGpu), adapter_indices()));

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

    write_profile_readback_tuning(document, read_graphics_controls(), had_native_tuning);
    if (load_status.unread) return {false, true, load_status.read_error};
    const unsigned long error = document.save(launcher_files.settings_path);
    return {error == 0, false, error};
}

void ensure_page(int page) {
    if (!build_page(page)) return;
    if (page == kPageKeyboard) apply_keyboard_settings();
    if (page == kPageGraphics) apply_graphics_settings();
}

void ensure_advanced_group() {
    if (build_advanced_group()) apply_advanced_settings();
}

void ensure_settings_pages() {
    ensure_advanced_group();
    ensure_page(kPageKeyboard);
    ensure_page(kPageGraphics);
}

void ensure_gpu_list() {
    if (take_adapter_list()) apply_gpu_setting();
}
