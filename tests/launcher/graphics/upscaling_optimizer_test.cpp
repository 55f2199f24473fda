#include "launcher/graphics/upscaling_optimizer.h"

#include <gtest/gtest.h>

namespace {

// 2x with nothing the optimizer would correct.
GraphicsControls playable_at_2x() {
    return {.profile = GraphicsProfile::Quality,
            .internalResolution = 1,
            .postProcessing = kPostNone,
            .msaa = false,
            .readbackResolve = kReadbackSome,
            .anisotropic = kAnisotropic8x,
            .upscaleThreshold = kThreshold640,
            .presentFsr = kPresentFsr1,
            .fsrQuality = kFsrQualityQuality,
            .verticalSync = kVsyncStandard};
}

// Every rule fires; scaler and FSR Quality as in playable_at_2x.
GraphicsControls everything_wrong(int32_t internalResolution) {
    return {.profile = GraphicsProfile::Quality,
            .internalResolution = internalResolution,
            .postProcessing = kPostFxaa,
            .msaa = true,
            .readbackResolve = kReadbackNone,
            .anisotropic = kAnisotropic16x,
            .upscaleThreshold = kThreshold320,
            .presentFsr = kPresentFsr1,
            .fsrQuality = kFsrQualityQuality,
            .verticalSync = kVsyncTrue};
}

}  // namespace

TEST(OptimizeForUpscaling, AllSixRulesInOrderWithTheirMessage) {
    const UpscalingOptimization result = optimize_for_upscaling(everything_wrong(1), true);
    EXPECT_TRUE(result.changed);

    GraphicsControls expected = playable_at_2x();
    expected.profile = GraphicsProfile::Custom;
    EXPECT_EQ(result.controls, expected);

    ASSERT_TRUE(result.message);
    EXPECT_EQ(result.message->caption, "Upscaling Optimized");
    EXPECT_EQ(result.message->icon, GraphicsMessage::Icon::Information);
    EXPECT_EQ(result.message->text,
              "Upscaling was kept enabled, but the current graphics combo was optimized so the game stays "
              "playable:\r\n\r\n"
              "- Disabled Native 2x MSAA (stacks to ~8x cost with 2x+ upscale).\r\n"
              "- Set Readback Resolve to Some (required for team-select globe with 2x+).\r\n"
              "- Disabled FXAA (it dissolves yellow capital markers at 2x+).\r\n"
              "- Raised Upscale Threshold to 640px (fixes black replays/cutscenes).\r\n"
              "- Set Standard VSync (smoother than unlocked/True VSync at 2x+).\r\n"
              "- Capped Anisotropic Filter at 8x (16x is heavy in matches at 2x+).\r\n"
              "\r\nInternal resolution scale was not reduced.");
}

TEST(OptimizeForUpscaling, EachRuleAloneGivesOneLine) {
    struct Case {
        void (*breakIt)(GraphicsControls&);
        const char* line;
    };
    const Case cases[] = {
        {[](GraphicsControls& c) { c.msaa = true; }, "- Disabled Native 2x MSAA"},
        {[](GraphicsControls& c) { c.readbackResolve = kReadbackNone; }, "- Set Readback Resolve to Some"},
        {[](GraphicsControls& c) { c.postProcessing = kPostFxaaExtreme; }, "- Disabled FXAA"},
        {[](GraphicsControls& c) { c.upscaleThreshold = kThresholdOff; }, "- Raised Upscale Threshold"},
        {[](GraphicsControls& c) { c.upscaleThreshold = kThreshold160; }, "- Raised Upscale Threshold"},
        {[](GraphicsControls& c) { c.verticalSync = kVsyncOff; }, "- Set Standard VSync"},
        {[](GraphicsControls& c) { c.anisotropic = kAnisotropic16x; }, "- Capped Anisotropic Filter"},
    };
    for (const Case& c : cases) {
        GraphicsControls input = playable_at_2x();
        c.breakIt(input);
        const UpscalingOptimization result = optimize_for_upscaling(input, true);
        GraphicsControls expected = playable_at_2x();
        expected.profile = GraphicsProfile::Custom;
        EXPECT_EQ(result.controls, expected) << c.line;
        ASSERT_TRUE(result.message) << c.line;
        const std::string& text = result.message->text;
        const size_t first = text.find("\r\n- ");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(text.find(c.line), first + 2) << text;
        EXPECT_EQ(text.find("\r\n- ", first + 1), std::string::npos) << text;
    }
}

TEST(OptimizeForUpscaling, SilentRunCorrectsWithoutMessage) {
    const UpscalingOptimization result = optimize_for_upscaling(everything_wrong(3), false);
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.controls.internalResolution, 3);
    EXPECT_EQ(result.controls.profile, GraphicsProfile::Custom);
    EXPECT_FALSE(result.message);
}

TEST(OptimizeForUpscaling, LeavesAloneWhatNeedsNoCorrection) {
    GraphicsControls nativeAt3x = everything_wrong(2);
    nativeAt3x.profile = GraphicsProfile::Native;
    GraphicsControls invalidScale = everything_wrong(-1);
    GraphicsControls invalidPositions = playable_at_2x();
    invalidPositions.upscaleThreshold = -1;  // counts as 640
    invalidPositions.verticalSync = -1;
    invalidPositions.readbackResolve = -1;
    invalidPositions.anisotropic = -1;

    for (const GraphicsControls& input :
         {playable_at_2x(), everything_wrong(0), nativeAt3x, invalidScale, invalidPositions}) {
        const UpscalingOptimization result = optimize_for_upscaling(input, true);
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(result.controls, input);
        EXPECT_FALSE(result.message);
    }
}
