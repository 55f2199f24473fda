#include "launcher/ui/graphics_page.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/render_summary.h"
#include "launcher/graphics/upscaling_optimizer.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/launcher_controls.h"

bool applying_profile = false;

namespace {

int32_t selection(int id) { return static_cast<int32_t>(SendMessageA(control(id), CB_GETCURSEL, 0, 0)); }

void select(int id, int32_t position) { SendMessageA(control(id), CB_SETCURSEL, static_cast<WPARAM>(position), 0); }

void show_message(const GraphicsMessage& message) {
    const UINT icon = message.icon == GraphicsMessage::Icon::Warning ? MB_ICONWARNING : MB_ICONINFORMATION;
    MessageBoxA(controls.window, message.text.c_str(), message.caption.c_str(), MB_OK | icon);
}

}  // namespace

GraphicsControls read_graphics_controls() {
    GraphicsControls graphics;
    graphics.profile = static_cast<GraphicsProfile>(selection(kIdProfile));
    graphics.internalResolution = selection(kIdInternalResolution);
    graphics.postProcessing = selection(kIdPostProcessing);
    graphics.msaa = SendMessageA(control(kIdMsaa), BM_GETCHECK, 0, 0) == BST_CHECKED;
    graphics.readbackResolve = selection(kIdReadbackResolve);
    graphics.anisotropic = selection(kIdAnisotropic);
    graphics.upscaleThreshold = selection(kIdUpscaleThreshold);
    graphics.presentFsr = selection(kIdPresentFsr);
    graphics.fsrQuality = selection(kIdFsrQuality);
    graphics.verticalSync = selection(kIdVerticalSync);
    return graphics;
}

void write_graphics_controls(const GraphicsControls& graphics) {
    applying_profile = true;
    select(kIdProfile, static_cast<int32_t>(graphics.profile));
    select(kIdInternalResolution, graphics.internalResolution);
    select(kIdPostProcessing, graphics.postProcessing);
    SendMessageA(control(kIdMsaa), BM_SETCHECK, graphics.msaa ? BST_CHECKED : BST_UNCHECKED, 0);
    select(kIdReadbackResolve, graphics.readbackResolve);
    select(kIdAnisotropic, graphics.anisotropic);
    select(kIdUpscaleThreshold, graphics.upscaleThreshold);
    select(kIdPresentFsr, graphics.presentFsr);
    select(kIdFsrQuality, graphics.fsrQuality);
    select(kIdVerticalSync, graphics.verticalSync);
    applying_profile = false;
}

void update_fsr_quality_enabled() {
    const bool enabled = fsr_quality_enabled(read_graphics_controls());
    EnableWindow(control(kIdFsrQuality), enabled);
    EnableWindow(controls.fsr_quality_label, enabled);
}

void update_render_summary() {
    SetWindowTextA(controls.summary_label, render_summary_line(read_graphics_controls()).c_str());
}

void on_profile_selected(const SettingsDocument& document) {
    if (applying_profile) return;
    if (selection(kIdProfile) == static_cast<int32_t>(GraphicsProfile::Custom) &&
        has_native_readback_tuning(document)) {
        select(kIdReadbackResolve, kReadbackSome);
    }
    const ProfileChange change = apply_profile(read_graphics_controls());
    write_graphics_controls(change.controls);
    update_fsr_quality_enabled();
    update_render_summary();
    if (change.message) show_message(*change.message);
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
