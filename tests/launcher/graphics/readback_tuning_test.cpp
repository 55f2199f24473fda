#include "launcher/graphics/readback_tuning.h"

#include <gtest/gtest.h>

#include <string>

namespace {

GraphicsControls at(GraphicsProfile profile, int32_t internalResolution) {
    GraphicsControls c;
    c.profile = profile;
    c.internalResolution = internalResolution;
    return c;
}

// The lines a save appends to an empty file, in their order.
std::string written(const GraphicsControls& controls, bool hadNative) {
    SettingsDocument document;
    write_profile_readback_tuning(document, controls, hadNative);
    return document.to_text();
}

std::string ordinary_tuning(bool averageColor) {
    return std::string("readback_resolve_half_pixel_offset = false\r\n") +
           "readback_resolve_average_color = " + (averageColor ? "true" : "false") + "\r\n" +
           "d3d12_resolve_readback_max_bytes = 0\r\n"
           "d3d12_none_readback_max_syncs_per_frame = 2\r\n"
           "d3d12_none_readback_adaptive_us = 6000\r\n"
           "d3d12_none_readback_delay_min_bytes = 524288\r\n"
           "d3d12_none_readback_delayed_addrs = \"12948000\"\r\n";
}

}  // namespace

TEST(WriteProfileReadbackTuning, NativeWritesItsTuningInOrder) {
    const std::string expected =
        "readback_resolve = \"none\"\r\n"
        "readback_resolve_half_pixel_offset = false\r\n"
        "readback_resolve_average_color = false\r\n"
        "d3d12_resolve_readback_max_bytes = 1048576\r\n"
        "d3d12_none_readback_max_syncs_per_frame = 2\r\n"
        "d3d12_none_readback_adaptive_us = 6000\r\n"
        "d3d12_none_readback_delay_min_bytes = 524288\r\n"
        "d3d12_none_readback_delayed_addrs = \"12948000\"\r\n";
    for (const bool hadNative : {false, true}) {
        EXPECT_EQ(written(at(GraphicsProfile::Native, 2), hadNative), expected);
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
        EXPECT_EQ(written(at(c.profile, c.internalResolution), c.hadNative), ordinary_tuning(c.averageColor))
            << static_cast<int32_t>(c.profile) << " at " << c.internalResolution;
    }
}

TEST(WriteProfileReadbackTuning, CustomWithoutNativeTuningWritesNothing) {
    EXPECT_EQ(written(at(GraphicsProfile::Custom, 0), false), "");
    EXPECT_EQ(written(at(static_cast<GraphicsProfile>(-1), 1), false), "");
}
