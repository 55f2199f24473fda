#pragma once
// Graphics profiles: setting the controls as a group, how a single edit moves
// the profile choice, and recognising the profile of loaded settings. Every
// operation takes and returns the controls as data and never fails.

#include "launcher/graphics/graphics_controls.h"

#include <optional>

struct ProfileChange {
    GraphicsControls controls;
    std::optional<GraphicsMessage> message;  // shown for Native only
};

// Balanced, Quality, Performance and Native set the controls to their row;
// Custom and no selection change nothing.
ProfileChange apply_profile(const GraphicsControls& controls);

// The controls after the user changed `changed`: a fixed profile turns into
// Custom; Native stays for resolution and FSR edits and otherwise falls back
// to Custom with Readback Resolve at Some, unless readback itself was chosen.
GraphicsControls on_graphics_control_changed(const GraphicsControls& controls, GraphicsControl changed);

// "FSR Quality:" only matters for the FSR scalers.
bool fsr_quality_enabled(const GraphicsControls& controls);

// Native is recognised only from the file's readback tuning; FSR Quality is
// not compared for the other profiles.
GraphicsProfile detect_profile(const GraphicsControls& controls, bool hasNativeReadbackTuning);
