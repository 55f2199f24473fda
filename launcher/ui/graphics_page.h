#pragma once
// The Graphics & Upscaling page's behaviour over the real controls. The
// decisions are in launcher/graphics; these functions move the controls'
// state into a GraphicsControls record and back, and show the messages.

#include "launcher/graphics/graphics_controls.h"

struct SettingsDocument;

extern bool applying_profile;

GraphicsControls read_graphics_controls();
void write_graphics_controls(const GraphicsControls& graphics);

void update_fsr_quality_enabled();
void update_render_summary();

// "Performance Profile:" got a new selection from the user.
void on_profile_selected(const SettingsDocument& document);
void on_graphics_control_edited(GraphicsControl changed);

// Corrects combinations that break the game above 1x; returns whether it changed anything.
bool run_upscaling_optimizer(bool show_message);
