#include "launcher/graphics/readback_tuning.h"

#include "launcher/settings/settings_mappings.h"

namespace {

// Native is recognised on the next load by this byte limit (0 otherwise).
constexpr int32_t kNativeReadbackMaxBytes = 1048576;

// The tail both tuning sets share, after their readback keys.
void append_shared_tuning(std::vector<SettingWrite>& writes, int32_t readbackMaxBytes) {
    writes.push_back({"d3d12_resolve_readback_max_bytes", readbackMaxBytes});
    writes.push_back({"d3d12_none_readback_max_syncs_per_frame", 2});
    writes.push_back({"d3d12_none_readback_adaptive_us", 6000});
    writes.push_back({"d3d12_none_readback_delay_min_bytes", 524288});
    writes.push_back({"d3d12_none_readback_delayed_addrs", std::string("12948000")});
}

}  // namespace

std::vector<SettingWrite> write_profile_readback_tuning(const GraphicsControls& controls,
                                                        bool hadNativeReadbackTuning) {
    std::vector<SettingWrite> writes;
    switch (controls.profile) {
    case GraphicsProfile::Native:
        writes.push_back({"readback_resolve", std::string("none")});
        writes.push_back({"readback_resolve_half_pixel_offset", false});
        writes.push_back({"readback_resolve_average_color", false});
        append_shared_tuning(writes, kNativeReadbackMaxBytes);
        return writes;
    case GraphicsProfile::Balanced:
    case GraphicsProfile::Quality:
    case GraphicsProfile::Performance:
        break;
    default:
        // Custom keeps the user's own tuning, unless it was Native's.
        if (!hadNativeReadbackTuning) return writes;
        break;
    }
    writes.push_back({"readback_resolve_half_pixel_offset", false});
    writes.push_back({"readback_resolve_average_color", resolution_scale_value(controls.internalResolution) == 1});
    append_shared_tuning(writes, 0);
    return writes;
}
