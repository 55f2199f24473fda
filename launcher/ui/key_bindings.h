#pragma once
// The Keyboard Controls page's labels for the 18 bindings (row i is field
// 2000 + i), each with its access key. There are fewer letters than rows:
// labels share keys, and each press of a shared key moves on to the next.
// Keys, layouts and their texts are in launcher/settings/settings_schema.h.

#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"

#include <array>

extern const std::array<const char*, kKeyBindingCount> key_binding_labels;
