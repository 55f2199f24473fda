#include "launcher/ui/graphics_page.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/render_summary.h"
#include "launcher/graphics/upscaling_optimizer.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/launcher_controls.h"

#include <optional>

bool applying_profile = false;

namespace {

// The profile whose values the graphics controls hold, and the player's
// custom set while a profile has replaced it: arrowing through the list
// steps over every profile, and Custom brings the set back.
GraphicsProfile shown_profile = GraphicsProfile::Custom;
std::optional<GraphicsControls> kept_custom_graphics;
// The Native warning waits until the choice is made: the list closed and left.
bool native_warning_due = false;

void show_message(const GraphicsMessage& message) {
    const UINT icon = message.icon == GraphicsMessage::Icon::Warning ? MB_ICONWARNING : MB_ICONINFORMATION;
    MessageBoxA(window_controls.window, message.text.c_str(), message.caption.c_str(), MB_OK | icon);
}

}  // namespace

GraphicsControls read_graphics_controls() {
    GraphicsControls graphics;
    graphics.profile = static_cast<GraphicsProfile>(list_selection(kIdProfile));
    graphics.internalResolution = list_selection(kIdInternalResolution);
    graphics.postProcessing = list_selection(kIdPostProcessing);
    graphics.msaa = is_checked(kIdMsaa);
    graphics.readbackResolve = list_selection(kIdReadbackResolve);
    graphics.anisotropic = list_selection(kIdAnisotropic);
    graphics.upscaleThreshold = list_selection(kIdUpscaleThreshold);
    graphics.presentFsr = list_selection(kIdPresentFsr);
    graphics.fsrQuality = list_selection(kIdFsrQuality);
    graphics.verticalSync = list_selection(kIdVerticalSync);
    return graphics;
}

void select_profile(GraphicsProfile profile) {
    select_list_item(kIdProfile, static_cast<int32_t>(profile));
    shown_profile = profile;
}

void write_graphics_controls(const GraphicsControls& graphics) {
    applying_profile = true;
    select_profile(graphics.profile);
    select_list_item(kIdInternalResolution, graphics.internalResolution);
    select_list_item(kIdPostProcessing, graphics.postProcessing);
    set_checked(kIdMsaa, graphics.msaa);
    select_list_item(kIdReadbackResolve, graphics.readbackResolve);
    select_list_item(kIdAnisotropic, graphics.anisotropic);
    select_list_item(kIdUpscaleThreshold, graphics.upscaleThreshold);
    select_list_item(kIdPresentFsr, graphics.presentFsr);
    select_list_item(kIdFsrQuality, graphics.fsrQuality);
    select_list_item(kIdVerticalSync, graphics.verticalSync);
    applying_profile = false;
}

void update_fsr_quality_enabled() {
    const bool enabled = fsr_quality_enabled(read_graphics_controls());
    EnableWindow(control(kIdFsrQuality), enabled);
    EnableWindow(window_controls.fsr_quality_label, enabled);
}

void update_render_summary() {
    SetWindowTextA(window_controls.summary_label, render_summary_line(read_graphics_controls()).c_str());
}

void on_profile_selected(const SettingsDocument& document) {
    if (applying_profile) return;
    const auto chosen = static_cast<GraphicsProfile>(list_selection(kIdProfile));
    if (shown_profile == GraphicsProfile::Custom && chosen != GraphicsProfile::Custom) {
        kept_custom_graphics = read_graphics_controls();
        kept_custom_graphics->profile = GraphicsProfile::Custom;
    }
    if (chosen == GraphicsProfile::Custom && shown_profile != GraphicsProfile::Custom && kept_custom_graphics) {
        GraphicsControls restored = *kept_custom_graphics;
        restored.verticalSync = list_selection(kIdVerticalSync);  // a Display page control
        write_graphics_controls(restored);
        native_warning_due = false;
        update_fsr_quality_enabled();
        update_render_summary();
        return;
    }
    if (chosen == GraphicsProfile::Custom && has_native_readback_tuning(document)) {
        select_list_item(kIdReadbackResolve, kReadbackSome);
    }
    const ProfileChange change = apply_profile(read_graphics_controls());
    write_graphics_controls(change.controls);
    update_fsr_quality_enabled();
    update_render_summary();
    native_warning_due = change.message.has_value();
    // A selection while the player is still in the list (dropped, or
    // stepped with the arrow keys) is not yet the choice.
    HWND list = control(kIdProfile);
    const bool in_the_list = SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) || GetFocus() == list;
    if (!in_the_list) show_due_profile_warning();
}

void show_due_profile_warning() {
    if (!native_warning_due) return;
    native_warning_due = false;
    if (list_selection(kIdProfile) != static_cast<int32_t>(GraphicsProfile::Native)) return;
    if (const auto message = apply_profile(read_graphics_controls()).message) show_message(*message);
}

void on_graphics_control_edited(GraphicsControl changed) {
    if (applying_profile) return;
    write_graphics_controls(on_graphics_control_changed(read_graphics_controls(), changed));
    update_render_summary();
}

bool run_upscaling_optimizer(bool show_message_box) {
    const UpscalingOptimization result = optimize_for_upscaling(read_graphics_controls(), show_message_box);
    if (!result.changed) return false;
    write_graphics_controls(result.controls);
    update_render_summary();
    if (result.message) show_message(*result.message);
    return true;
}
