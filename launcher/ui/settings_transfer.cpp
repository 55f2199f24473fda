#include "launcher/ui/settings_transfer.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/launcher_settings.h"
#include "launcher/graphics/upscaling_optimizer.h"
#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/bound_controls.h"
#include "launcher/ui/display_page.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/keyboard_page.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/settings_messages_win32.h"

#include <utility>

namespace {

// The fixed lists and check boxes outside the Graphics page. The lists of
// the system's monitors and adapters and the key fields move on their own.
constexpr BoundControl<DisplayControls> display_bindings[] = {
    bound_list(kIdWindowMode, &DisplayControls::windowMode),
    bound_list(kIdUserLanguage, &DisplayControls::userLanguage),
};
constexpr BoundControl<KeyboardControls> keyboard_bindings[] = {
    bound_check(kIdKeyboardEnable, &KeyboardControls::enabled),
    bound_list(kIdLayoutPreset, &KeyboardControls::layoutPreset),
};
constexpr BoundControl<AdvancedControls> advanced_bindings[] = {
    bound_check(kIdXuidShim, &AdvancedControls::xuidShim),
    bound_check(kIdDebugLayer, &AdvancedControls::debugLayer),
    bound_list(kIdLogLevel, &AdvancedControls::logLevel),
};

LoadResult load_settings_file() {
    LoadStatus& status = launcher_state.load;
    const LoadResult loaded = launcher_state.document.load(launcher_files.settings_path);
    // A missing file is an empty document; any other failure leaves a file
    // the next save would replace without its lines.
    status.unread = loaded.outcome == LoadOutcome::unreadable;
    status.read_error = loaded.error;
    status.on_disk.reset();
    if (status.unread) {
        status.pending = PendingError::read;
    } else {
        status.on_disk = launcher_state.document;
    }
    return loaded;
}

// Stored monitors, modes and rates absent today join the lists first; what
// the lists then show is each monitor's kept choice to begin with.
void show_display(const DisplayControls& display) {
    launcher_state.kept_display = {};
    add_stored_display_choice(Monitors, stored_display_choice(launcher_state.document));
    fill_monitor_list();
    select_list_item(kIdMonitor, monitor_position(Monitors, display.monitor));
    // Without a match the lists keep what filling them selected: the monitor's current mode and rate.
    fill_resolution_list();
    if (const int monitor = selected_monitor(); monitor >= 0) {
        const int mode = mode_position(Monitors[monitor].modes, display.modeWidth, display.modeHeight);
        if (mode >= 0) {
            select_list_item(kIdResolution, mode);
            fill_refresh_rate_list();
        }
        // 0 and 1 stand for the hardware's default: only a mode without
        // rates lists it, as its one item, already selected.
        if (display.refreshRate > 1) select_refresh_rate(display.refreshRate);
        keep_display_choice();
    }
    for (const auto& bound : display_bindings) show_bound(bound, display);
}

// The GPU list once the adapters are known; a stored adapter absent today joins it.
void show_adapter(int32_t stored) {
    add_stored_adapter(Adapters, stored);
    fill_gpu_list();
    select_list_item(kIdGpu, adapter_position(stored, adapter_indices()));
}

void show_keyboard(const KeyboardControls& keyboard) {
    for (const auto& bound : keyboard_bindings) show_bound(bound, keyboard);
    enable_key_binding_controls(is_checked(kIdKeyboardEnable));
    show_key_bindings(keyboard.bindings, keyboard.layoutPreset);
}

void show_advanced(const AdvancedControls& advanced) {
    for (const auto& bound : advanced_bindings) show_bound(bound, advanced);
}

// The graphics controls as the document sets them, with the Display page's
// Vertical Sync as it is now.
GraphicsControls stored_graphics() {
    GraphicsControls graphics = graphics_controls_from_settings(launcher_state.document);
    graphics.verticalSync = list_selection(kIdVerticalSync);
    return graphics;
}

// What follows from the graphics controls: the FSR quality's state, the
// profile they amount to and the summary line.
void show_graphics_state() {
    update_fsr_quality_enabled();
    select_profile(detect_profile(read_graphics_controls(), has_native_readback_tuning(launcher_state.document)));
    update_render_summary();
}

void apply_graphics_settings(const GraphicsControls& graphics) {
    write_graphics_controls(graphics);
    show_graphics_state();
}

DisplayControls display_from_controls() {
    DisplayControls display;
    if (const int monitor = selected_monitor(); monitor >= 0) {
        display.monitor = Monitors[monitor].number;
        if (const DisplayMode* mode = selected_mode()) {
            display.modeWidth = mode->width;
            display.modeHeight = mode->height;
        }
        display.refreshRate = selected_refresh_rate();
    }
    for (const auto& bound : display_bindings) read_bound(bound, display);
    // Until the adapters are being read (a save at start) the list holds no choice: the file's stays.
    if (adapters_listed()) display.adapter = adapter_value(list_selection(kIdGpu), adapter_indices());
    return display;
}

LauncherSettings settings_from_controls() {
    LauncherSettings settings;
    settings.display = display_from_controls();
    for (const auto& bound : keyboard_bindings) read_bound(bound, settings.keyboard);
    settings.keyboard.bindings = key_field_texts();
    for (const auto& bound : advanced_bindings) read_bound(bound, settings.advanced);
    settings.graphics = read_graphics_controls();
    return settings;
}

}  // namespace

LoadResult apply_settings_to_controls() {
    LauncherState& state = launcher_state;
    state.load.pending = PendingError::none;
    const LoadResult loaded = load_settings_file();
    const LauncherSettings settings = launcher_settings_from(state.document);
    show_display(settings.display);
    select_list_item(kIdVerticalSync, settings.graphics.verticalSync);
    if (adapters_listed()) show_adapter(settings.display.adapter.value_or(-1));
    if (launcher_state.controls.built[kPageKeyboard]) show_keyboard(settings.keyboard);
    if (launcher_state.controls.advanced_built) show_advanced(settings.advanced);
    if (launcher_state.controls.built[kPageGraphics]) apply_graphics_settings(settings.graphics);

    // The optimizer needs the Graphics page only when it changes something.
    if (!launcher_state.controls.built[kPageGraphics] && optimize_for_upscaling(settings.graphics, false).changed) {
        ensure_page(kPageGraphics);
    }
    if (launcher_state.controls.built[kPageGraphics] && run_upscaling_optimizer(false)) {
        const SettingsSave save = store_controls_and_save();
        // An unread file already has its message; the refusal adds nothing.
        if (!save.saved() && !save.refused) {
            state.load.pending = PendingError::save;
            state.load.save_failure = save.replacement;
        }
    }
    if (launcher_state.controls.built[kPageGraphics]) show_graphics_state();
    return loaded;
}

void show_pending_settings_error(const char* read_lead) {
    LoadStatus& status = launcher_state.load;
    const PendingError shown = std::exchange(status.pending, PendingError::none);
    if (shown == PendingError::read) show_read_error(status.read_error, read_lead);
    // Never a refused save: an unread file's message is the read error.
    if (shown == PendingError::save && report_failed_save({false, 0, status.save_failure})) show_settings_saved();
}

SettingsSave store_controls_and_save() {
    ensure_settings_pages();
    ensure_gpu_list();
    store_launcher_settings(launcher_state.document, settings_from_controls());
    return save_settings_document();
}

SettingsSave save_settings_document() {
    LoadStatus& status = launcher_state.load;
    if (status.unread) return {true, status.read_error, {}};
    const FileReplacement replacement = launcher_state.document.save(launcher_files.settings_path);
    if (replacement.replaced()) status.on_disk = launcher_state.document;
    return {false, 0, replacement};
}

SettingsSave clear_read_only_and_save() {
    // A mark that stays is met again by the save, which reports it.
    (void)clear_read_only_mark(launcher_files.settings_path);
    return save_settings_document();
}

std::optional<SettingsDocument> settings_on_disk() {
    if (launcher_state.load.on_disk) return launcher_state.load.on_disk;
    SettingsDocument file;
    const LoadResult loaded = file.load(launcher_files.settings_path);
    if (loaded.outcome != LoadOutcome::unreadable) return file;
    show_read_error(loaded.error, kGameNotStartedLead);
    return std::nullopt;
}

void ensure_page(int page) {
    if (!build_page(page)) return;
    if (page == kPageKeyboard) show_keyboard(keyboard_controls_from_settings(launcher_state.document));
    if (page == kPageGraphics) apply_graphics_settings(stored_graphics());
}

void ensure_advanced_group() {
    if (build_advanced_group()) show_advanced(advanced_controls_from_settings(launcher_state.document));
}

void ensure_settings_pages() {
    ensure_advanced_group();
    ensure_page(kPageKeyboard);
    ensure_page(kPageGraphics);
}

void ensure_gpu_list() {
    if (take_adapter_list()) show_adapter(display_controls_from_settings(launcher_state.document).adapter.value_or(-1));
}
