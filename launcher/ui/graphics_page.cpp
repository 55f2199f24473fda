#include "launcher/ui/graphics_page.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/render_summary.h"
#include "launcher/graphics/upscaling_optimizer.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/bound_controls.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_state.h"

namespace {

// The page's controls besides the profile, each with what
// on_graphics_control_changed is told when the player changes it.
struct GraphicsBinding {
    BoundControl<GraphicsControls> control;
    GraphicsControl edited;
};

constexpr GraphicsBinding graphics_bindings[] = {
    {bound_list(kIdInternalResolution, &GraphicsControls::internalResolution), GraphicsControl::InternalResolution},
    {bound_list(kIdPostProcessing, &GraphicsControls::postProcessing), GraphicsControl::PostProcessing},
    {bound_check(kIdMsaa, &GraphicsControls::msaa), GraphicsControl::Msaa},
    {bound_list(kIdReadbackResolve, &GraphicsControls::readbackResolve), GraphicsControl::ReadbackResolve},
    {bound_list(kIdAnisotropic, &GraphicsControls::anisotropic), GraphicsControl::Anisotropic},
    {bound_list(kIdUpscaleThreshold, &GraphicsControls::upscaleThreshold), GraphicsControl::UpscaleThreshold},
    {bound_list(kIdPresentFsr, &GraphicsControls::presentFsr), GraphicsControl::PresentFsr},
    {bound_list(kIdFsrQuality, &GraphicsControls::fsrQuality), GraphicsControl::FsrQuality},
};

// On the Display page, but the optimizer corrects it with the graphics lists.
constexpr BoundControl<GraphicsControls> vertical_sync = bound_list(kIdVerticalSync, &GraphicsControls::verticalSync);

void show_message(const GraphicsMessage& message) {
    const UINT icon = message.icon == GraphicsMessage::Icon::Warning ? MB_ICONWARNING : MB_ICONINFORMATION;
    MessageBoxA(launcher_state.controls.window, message.text.c_str(), message.caption.c_str(), MB_OK | icon);
}

}  // namespace

std::optional<GraphicsControl> graphics_control_of(int id) {
    for (const GraphicsBinding& binding : graphics_bindings) {
        if (binding.control.id == id) return binding.edited;
    }
    return std::nullopt;
}

GraphicsControls read_graphics_controls() {
    GraphicsControls graphics;
    graphics.profile = static_cast<GraphicsProfile>(list_selection(kIdProfile));
    for (const GraphicsBinding& binding : graphics_bindings) read_bound(binding.control, graphics);
    read_bound(vertical_sync, graphics);
    return graphics;
}

void select_profile(GraphicsProfile profile) {
    select_list_item(kIdProfile, static_cast<int32_t>(profile));
    launcher_state.shown_profile = profile;
}

void write_graphics_controls(const GraphicsControls& graphics) {
    launcher_state.applying_profile = true;
    select_profile(graphics.profile);
    for (const GraphicsBinding& binding : graphics_bindings) show_bound(binding.control, graphics);
    show_bound(vertical_sync, graphics);
    launcher_state.applying_profile = false;
}

void update_fsr_quality_enabled() {
    const bool enabled = fsr_quality_enabled(read_graphics_controls());
    EnableWindow(control(kIdFsrQuality), enabled);
    EnableWindow(launcher_state.controls.fsr_quality_label, enabled);
}

void update_render_summary() {
    SetWindowTextA(launcher_state.controls.summary_label, render_summary_line(read_graphics_controls()).c_str());
}

void on_profile_selected(const SettingsDocument& document) {
    LauncherState& state = launcher_state;
    if (state.applying_profile) return;
    const auto chosen = static_cast<GraphicsProfile>(list_selection(kIdProfile));
    if (state.shown_profile == GraphicsProfile::Custom && chosen != GraphicsProfile::Custom) {
        state.kept_custom_graphics = read_graphics_controls();
        state.kept_custom_graphics->profile = GraphicsProfile::Custom;
    }
    if (chosen == GraphicsProfile::Custom && state.shown_profile != GraphicsProfile::Custom &&
        state.kept_custom_graphics) {
        GraphicsControls restored = *state.kept_custom_graphics;
        restored.verticalSync = list_selection(kIdVerticalSync);  // a Display page control
        write_graphics_controls(restored);
        state.native_warning_due = false;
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
    state.native_warning_due = change.message.has_value();
    // A selection while the player is still in the list (dropped, or
    // stepped with the arrow keys) is not yet the choice.
    HWND list = control(kIdProfile);
    const bool in_the_list = SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) || GetFocus() == list;
    if (!in_the_list) show_due_profile_warning();
}

void show_due_profile_warning() {
    if (!launcher_state.native_warning_due) return;
    launcher_state.native_warning_due = false;
    if (list_selection(kIdProfile) != static_cast<int32_t>(GraphicsProfile::Native)) return;
    if (const auto message = apply_profile(read_graphics_controls()).message) show_message(*message);
}

void on_graphics_control_edited(GraphicsControl changed) {
    if (launcher_state.applying_profile) return;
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
