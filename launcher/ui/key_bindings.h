#pragma once
// The Keyboard Controls page's view of the 18 bindings: the label beside each
// row's edit field (row i is field 2000 + i) and a layout's text for a row.
// Keys and layout texts are in launcher/settings/settings_schema.h.

#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"

#include <array>
#include <string_view>

enum KeyLayout : int { kLayoutClassic = 0, kLayoutWasd = 1, kLayoutTarnwell = 2, kLayoutCustom = 3 };

extern const std::array<const char*, kKeyBindingCount> key_binding_labels;

// The row's text in layout 0, 1 or 2.
std::string_view layout_text(const KeyBindingRow& row, int layout);
