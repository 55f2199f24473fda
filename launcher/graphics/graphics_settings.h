#pragma once
// The graphics controls as a settings file sets them: the window fills its
// Graphics page from this when the page is first built, and the optimizer
// looks at it while the page does not exist yet.

#include "launcher/graphics/graphics_controls.h"
#include "launcher/settings/settings_document.h"

// The profile is the one detect_profile recognises in those values.
GraphicsControls graphics_controls_from_settings(const SettingsDocument& document);
