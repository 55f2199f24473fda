#include "launcher/graphics/readback_tuning.h"

#include "launcher/settings/settings_mappings.h"
#include "launcher/settings/settings_schema.h"

#include <variant>

namespace {

void set_value(SettingsDocument& document, std::string_view key, const SettingValue& value) {
    if (const bool* flag = std::get_if<bool>(&value)) {
        document.set_bool(key, *flag);
    } else if (const int32_t* number = std::get_if<int32_t>(&value)) {
        document.set_int(key, *number);
    } else {
        document.set_string(key, std::get<std::string_view>(value));
    }
}

}  // namespace

void write_profile_readback_tuning(SettingsDocument& document, const GraphicsControls& controls,
                                   bool hadNativeReadbackTuning) {
    switch (controls.profile) {
    case GraphicsProfile::Native:
        for (const ReadbackTuningKey& key : readback_tuning_keys()) set_value(document, key.name, key.native);
        return;
    case GraphicsProfile::Balanced:
    case GraphicsProfile::Quality:
    case GraphicsProfile::Performance: break;
    default:
        // Custom keeps the user's own tuning, unless it was Native's.
        if (!hadNativeReadbackTuning) return;
        break;
    }
    const bool nativeScale = resolution_scale_value(controls.internalResolution) == 1;
    for (const ReadbackTuningKey& key : readback_tuning_keys()) {
        switch (key.ordinary_rule) {
        case OrdinaryTuning::kept: break;
        case OrdinaryTuning::value: set_value(document, key.name, key.ordinary); break;
        case OrdinaryTuning::true_at_native_scale: document.set_bool(key.name, nativeScale); break;
        }
    }
}
