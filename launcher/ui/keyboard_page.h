#pragma once
// The Keyboard Controls page: filling the 18 binding fields from a layout and
// the reactions to the page's own controls.

#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"

// The fields' texts, in row order.
KeyBindingTexts key_field_texts();
// Fills the fields from a preset. A custom set they held is kept for the
// session and comes back when the player chooses Custom again.
void apply_key_preset(int layout);
// Fills the fields with these texts, which stand for `layout` (the file's).
void show_key_bindings(const KeyBindingTexts& texts, int layout);
void set_layout_preset(int layout);
void enable_key_binding_controls(bool enabled);
void on_layout_preset_changed();
void on_reset_classic_keys();
void on_clear_all_keys();
void on_key_field_changed();
