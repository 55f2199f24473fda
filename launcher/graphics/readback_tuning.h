#pragma once
// A save writes the readback tuning of the chosen graphics profile after the
// list-based keys; the keys and their values are readback_tuning_keys()
// (launcher/settings/settings_schema.h).

#include "launcher/graphics/graphics_controls.h"
#include "launcher/settings/settings_document.h"

// Native writes its own tuning, Balanced, Quality and Performance the ordinary
// one; Custom writes nothing, unless `hadNativeReadbackTuning` (what the file
// held before this save wrote anything): leaving Native clears its marker.
void write_profile_readback_tuning(SettingsDocument& document, const GraphicsControls& controls,
                                   bool hadNativeReadbackTuning);
