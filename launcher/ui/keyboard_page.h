#pragma once
// The Keyboard Controls page: filling the 18 binding fields from a layout and
// the reactions to the page's own controls.

extern bool key_edit_guard;

void apply_key_preset(int layout);
void set_layout_preset(int layout);
void enable_key_binding_controls(bool enabled);
void on_layout_preset_changed();
void on_reset_classic_keys();
void on_clear_all_keys();
void on_key_field_changed();
