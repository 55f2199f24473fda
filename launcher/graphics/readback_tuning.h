#pragma once
// The readback tuning keys a save writes for the chosen profile, in the order
// they are to be written, each with the setter its value's type names (bool:
// set_bool, int32_t: set_int, text: set_string). The Native profile's list is
// also what has_native_readback_tuning recognises in a file.

#include "launcher/graphics/graphics_controls.h"

#include <string>
#include <variant>
#include <vector>

using TuningValue = std::variant<bool, int32_t, std::string>;

struct SettingWrite {
    std::string key;
    TuningValue value;

    bool operator==(const SettingWrite&) const = default;
};

// Empty when the tuning keys are to stay as they are. `hadNativeReadbackTuning`
// is what the file held before this save wrote anything.
std::vector<SettingWrite> write_profile_readback_tuning(const GraphicsControls& controls,
                                                        bool hadNativeReadbackTuning);
