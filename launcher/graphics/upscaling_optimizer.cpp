#include "launcher/graphics/upscaling_optimizer.h"

#include "launcher/settings/settings_mappings.h"

#include <string>

namespace {

constexpr const char* kIntro =
    "Upscaling was kept enabled, but the current graphics combo was optimized so the game stays playable:\r\n\r\n";
constexpr const char* kClosing = "\r\nInternal resolution scale was not reduced.";
constexpr const char* kCaption = "Upscaling Optimized";

}  // namespace

UpscalingOptimization optimize_for_upscaling(const GraphicsControls& controls, bool showMessage) {
    UpscalingOptimization result{controls, false, std::nullopt};
    // Native's combination is deliberate and stays as the user left it.
    if (controls.profile == GraphicsProfile::Native) return result;
    if (resolution_scale_value(controls.internalResolution) < 2) return result;

    GraphicsControls& c = result.controls;
    std::string lines;
    if (c.msaa) {
        c.msaa = false;
        lines += "- Disabled Native 2x MSAA (stacks to ~8x cost with 2x+ upscale).\r\n";
    }
    if (c.readbackResolve == kReadbackNone) {
        c.readbackResolve = kReadbackSome;
        lines += "- Set Readback Resolve to Some (required for team-select globe with 2x+).\r\n";
    }
    if (c.postProcessing != kPostNone) {
        c.postProcessing = kPostNone;
        lines += "- Disabled FXAA (it dissolves yellow capital markers at 2x+).\r\n";
    }
    if (upscale_threshold_value(c.upscaleThreshold) < 640) {
        c.upscaleThreshold = kThreshold640;
        lines += "- Raised Upscale Threshold to 640px (fixes black replays/cutscenes).\r\n";
    }
    if (c.verticalSync == kVsyncOff || c.verticalSync == kVsyncTrue) {
        c.verticalSync = kVsyncStandard;
        lines += "- Set Standard VSync (smoother than unlocked/True VSync at 2x+).\r\n";
    }
    if (c.anisotropic == kAnisotropic16x) {
        c.anisotropic = kAnisotropic8x;
        lines += "- Capped Anisotropic Filter at 8x (16x is heavy in matches at 2x+).\r\n";
    }
    if (lines.empty()) return result;

    result.changed = true;
    c.profile = GraphicsProfile::Custom;
    if (showMessage) {
        result.message = GraphicsMessage{kIntro + lines + kClosing, kCaption, GraphicsMessage::Icon::Information};
    }
    return result;
}
