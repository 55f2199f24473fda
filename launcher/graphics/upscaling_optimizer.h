#pragma once
// Corrects graphics combinations that break the game above 1x internal
// resolution, without lowering the resolution or touching the scaler.
//
// Save and PLAY call it with showMessage true before storing the controls;
// loading settings calls it silently and saves at once when it changed
// something. The window writes `controls` back (profile Custom included)
// when `changed`, calls update_render_summary, and shows `message` if present.

#include "launcher/graphics/graphics_controls.h"

#include <optional>

struct UpscalingOptimization {
    GraphicsControls controls;
    bool changed = false;
    std::optional<GraphicsMessage> message;  // only when changed and asked for
};

UpscalingOptimization optimize_for_upscaling(const GraphicsControls& controls, bool showMessage);
