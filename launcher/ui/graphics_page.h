#pragma once
// The Graphics & Upscaling page's behaviour over the real controls. The
// decisions are in launcher/graphics; these functions move the controls'
// state into a GraphicsControls record and back, and show the messages.

#include "launcher/graphics/graphics_controls.h"

#include <windows.h>

struct SettingsDocument;

extern bool applying_profile;

GraphicsControls read_graphics_controls();
void write_graphics_controls(const GraphicsControls& graphics);

void update_fsr_quality_enabled();
void update_render_summary();

// Selects the profile in its list as the one the controls now hold.
void select_profile(GraphicsProfile profile);

// "Performance Profile:" got a new selection from the user. A custom set it
// replaces is kept for the session and comes back when Custom is chosen
// again. The Native warning is shown at once only when the selection came
// with the list closed and without the focus; otherwise it is due.
void on_profile_selected(const SettingsDocument& document);
// The list closed or lost the focus: the due Native warning, once, if Native
// is still the choice.
void show_due_profile_warning();
void on_graphics_control_edited(GraphicsControl changed);

// Corrects combinations that break the game above 1x; returns whether it changed anything.
bool run_upscaling_optimizer(bool show_message);
