#pragma once
// The readback tuning keys a save writes for the chosen profile.
//
// The save procedure calls this after it has written every list-based key,
// with `hadNativeReadbackTuning` taken from has_native_readback_tuning of the
// document before it wrote anything, and applies the writes in order with the
// document's setter for each value's type:
//
//     for (const SettingWrite& w : write_profile_readback_tuning(controls, hadNative))
//         bool -> set_bool, int32_t -> set_int, std::string -> set_string
//
// The list is empty when the tuning keys are to stay as they are.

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

std::vector<SettingWrite> write_profile_readback_tuning(const GraphicsControls& controls,
                                                        bool hadNativeReadbackTuning);
