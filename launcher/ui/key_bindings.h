#pragma once
// The Keyboard Controls page's labels for the 18 bindings (row i is field
// 2000 + i). Keys, layouts and their texts are in launcher/settings/settings_schema.h.

#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"

#include <array>

extern const std::array<const char*, kKeyBindingCount> key_binding_labels;
