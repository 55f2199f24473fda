#pragma once
// The one-line summary under the graphics lists. The window's
// update_render_summary reads the controls into a GraphicsControls and sets
// the summary label's text to render_summary_line of it (SetWindowTextA),
// after every change to a graphics control and at the end of loading settings.

#include "launcher/graphics/graphics_controls.h"

#include <string>

std::string render_summary_line(const GraphicsControls& controls);
