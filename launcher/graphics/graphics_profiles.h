#pragma once
// Graphics profiles: setting the controls as a group, how a single edit moves
// the profile choice, and recognising the profile of loaded settings.
//
// Window code, on a new "Performance Profile:" selection (after it has set
// Readback Resolve to Some itself when Custom was picked while the document
// holds Native readback tuning):
//
//     const ProfileChange change = apply_profile(read_graphics_controls());
//     write_graphics_controls(change.controls);   // under applying_profile
//     update_fsr_quality_enabled(); update_render_summary();
//     if (change.message) show it;
//
// on an edit of one graphics control: write back on_graphics_control_changed
// of the record, then update_render_summary; at the end of loading settings:
// select detect_profile(controls, has_native_readback_tuning of the document).
// The window's update_fsr_quality_enabled enables "FSR Quality:" and its label
// exactly when fsr_quality_enabled says so.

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
