#pragma once
// The 18 keyboard bindings: settings key, label on the Keyboard Controls page,
// and the text of each ready-made layout. Row i is edit field 2000 + i.

#include "launcher/ui/control_ids.h"

#include <array>

struct KeyBindingRow {
    const char* key;
    const char* label;
    std::array<const char*, 3> layouts;  // Classic Korvel, WASD Layout, Tarnwell Default
};

enum KeyLayout : int { kLayoutClassic = 0, kLayoutWasd = 1, kLayoutTarnwell = 2, kLayoutCustom = 3 };

extern const std::array<KeyBindingRow, kKeyBindingCount> key_binding_rows;

// The layout whose column gives a missing binding its text: Classic unless
// the stored preset is WASD or Tarnwell Default.
int default_binding_layout(int keyboard_preset);
