#include "launcher/graphics/readback_tuning.h"

#include <gtest/gtest.h>

namespace {

GraphicsControls at(GraphicsProfile profile, int32_t internalResolution) {
    GraphicsControls c;
    c.profile = profile;
    c.internalResolution = internalResolution;
    return c;
}

std::vector<SettingWrite> ordinary_tuning(bool averageColor) {
    return {
        {"readback_resolve_half_pixel_offset", false},
        {"readback_resolve_average_color", averageColor},
        {"d3d12_resolve_readback_max_bytes", 0},
        {"d3d12_none_readback_max_syncs_per_frame", 2},
        {"d3d12_none_readback_adaptive_us", 6000},
        {"d3d12_none_readback_delay_min_bytes", 524288},
        {"d3d12_none_readback_delayed_addrs", std::string("12948000")},
    };
}

}  // namespace

TEST(WriteProfileReadbackTuning, NativeWritesItsTuningInOrder) {
    const std::vector<SettingWrite> expected = {
        {"readback_resolve", std::string("none")},
        {"readback_resolve_half_pixel_offset", false},
        {"readback_resolve_average_color", false},
        {"d3d12_resolve_readback_max_bytes", 1048576},
        {"d3d12_none_readback_max_syncs_per_frame", 2},
        {"d3d12_none_readback_adaptive_us", 6000},
        {"d3d12_none_readback_delay_min_bytes", 524288},
        {"d3d12_none_readback_delayed_addrs", std::string("12948000")},
    };
    for (const bool hadNative : {false, true}) {
        EXPECT_EQ(write_profile_readback_tuning(at(GraphicsProfile::Native, 2), hadNative), expected);
    }
}

TEST(WriteProfileReadbackTuning, OtherProfilesWriteTheOrdinaryTuning) {
    struct Case {
        GraphicsProfile profile;
        int32_t internalResolution;
        bool hadNative;
        bool averageColor;
    };
    const Case cases[] = {
        {GraphicsProfile::Quality, 0, false, true},
        {GraphicsProfile::Quality, 1, false, false},
        {GraphicsProfile::Balanced, 3, false, false},
        {GraphicsProfile::Performance, -1, false, true},  // no valid scale counts as 1x
        {GraphicsProfile::Custom, 0, true, true},         // leaving Native clears its byte limit
        {GraphicsProfile::Custom, 2, true, false},
        {static_cast<GraphicsProfile>(-1), 0, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(write_profile_readback_tuning(at(c.profile, c.internalResolution), c.hadNative),
                  ordinary_tuning(c.averageColor))
            << static_cast<int32_t>(c.profile) << " at " << c.internalResolution;
    }
}

TEST(WriteProfileReadbackTuning, CustomWithoutNativeTuningWritesNothing) {
    EXPECT_TRUE(write_profile_readback_tuning(at(GraphicsProfile::Custom, 0), false).empty());
    EXPECT_TRUE(write_profile_readback_tuning(at(static_cast<GraphicsProfile>(-1), 1), false).empty());
}
