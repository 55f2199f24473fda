#include "launcher/graphics/graphics_settings.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/readback_tuning.h"

#include <gtest/gtest.h>

namespace {

struct FileCase {
    const char* name;
    const char* text;
    GraphicsControls expected;
};

// Balanced's row, as a save of that profile writes it.
constexpr const char* kBalancedText =
    "draw_resolution_scale_x = 1\nswap_post_effect = \"fxaa\"\nnative_2x_msaa = false\n"
    "readback_resolve = \"some\"\nanisotropic_override = -1\ndraw_resolution_scale_threshold = 640\n"
    "present_effect = \"bilinear\"\npresent_fsr_quality_mode = \"auto\"\nvsync = true\ntrue_vsync = false\n";

}  // namespace

TEST(GraphicsControlsFromSettings, ListPositionsAndTheRecognisedProfile) {
    const FileCase cases[] = {
        {"a profile's row is recognised", kBalancedText,
         {GraphicsProfile::Balanced, 0, kPostFxaa, false, kReadbackSome, kAnisotropicOff, kThreshold640,
          kPresentBilinear, kFsrQualityAuto, kVsyncStandard}},
        {"one value off every row is Custom",
         "draw_resolution_scale_x = 3\nswap_post_effect = \"fxaa_extreme\"\nnative_2x_msaa = true\n"
         "readback_resolve = \"fast\"\nanisotropic_override = 4\ndraw_resolution_scale_threshold = 700\n"
         "present_effect = \"fsr2\"\npresent_fsr_quality_mode = \"ultra_performance\"\nvsync = true\n"
         "true_vsync = true\n",
         {GraphicsProfile::Custom, 2, kPostFxaaExtreme, true, kReadbackFast, kAnisotropic4x, kThreshold960,
          kPresentFsr2, kFsrQualityUltraPerformance, kVsyncTrue}},
    };
    for (const FileCase& c : cases) {
        SettingsDocument document;
        document.load_text(c.text);
        EXPECT_EQ(graphics_controls_from_settings(document), c.expected) << c.name;
    }
}

TEST(GraphicsControlsFromSettings, NativeTuningInTheFileMakesTheProfileNative) {
    SettingsDocument document;
    document.load_text(kBalancedText);
    GraphicsControls native = graphics_controls_from_settings(document);
    native.profile = GraphicsProfile::Native;
    write_profile_readback_tuning(document, native, false);
    EXPECT_EQ(graphics_controls_from_settings(document).profile, GraphicsProfile::Native);
}
