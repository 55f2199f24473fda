#include "launcher/graphics/graphics_profiles.h"

#include "launcher/graphics/readback_tuning.h"
#include "launcher/settings/settings_schema.h"

#include <gtest/gtest.h>

namespace {

// Every control away from every profile row.
GraphicsControls far_from_profiles(GraphicsProfile profile) {
    return {.profile = profile,
            .internalResolution = 2,  // 3x
            .postProcessing = kPostFxaaExtreme,
            .msaa = true,
            .readbackResolve = kReadbackFast,
            .anisotropic = kAnisotropic2x,
            .upscaleThreshold = kThreshold160,
            .presentFsr = kPresentFsr3,
            .fsrQuality = kFsrQualityUltraPerformance,
            .verticalSync = kVsyncTrue};
}

}  // namespace

TEST(ApplyProfile, QualityAfterFxaaExtremeAt3x) {
    const ProfileChange change = apply_profile(far_from_profiles(GraphicsProfile::Quality));
    const GraphicsControls& c = change.controls;
    EXPECT_EQ(c.profile, GraphicsProfile::Quality);
    EXPECT_EQ(c.postProcessing, kPostNone);
    EXPECT_EQ(c.internalResolution, 0);
    EXPECT_FALSE(c.msaa);
    EXPECT_EQ(c.readbackResolve, kReadbackSome);
    EXPECT_EQ(c.anisotropic, kAnisotropic16x);
    EXPECT_EQ(c.upscaleThreshold, kThreshold640);
    EXPECT_EQ(c.presentFsr, kPresentFsr1);
    EXPECT_EQ(c.fsrQuality, kFsrQualityQuality);
    EXPECT_EQ(c.verticalSync, kVsyncTrue);  // not a graphics-page control
    EXPECT_FALSE(change.message);
    EXPECT_EQ(detect_profile(c, false), GraphicsProfile::Quality);
}

// What the next load sees of a chosen profile: the controls it set and the
// readback tuning a save writes for it.
TEST(ApplyProfile, EachProfileIsRecognisedAgainFromWhatItSets) {
    for (const GraphicsProfile profile :
         {GraphicsProfile::Balanced, GraphicsProfile::Quality, GraphicsProfile::Performance, GraphicsProfile::Native}) {
        const GraphicsControls chosen = apply_profile(far_from_profiles(profile)).controls;
        SettingsDocument document;
        write_profile_readback_tuning(document, chosen, false);
        GraphicsControls loaded = chosen;
        loaded.profile = GraphicsProfile::Custom;
        EXPECT_EQ(detect_profile(loaded, has_native_readback_tuning(document)), profile)
            << static_cast<int32_t>(profile);
        EXPECT_EQ(chosen.verticalSync, kVsyncTrue) << "not a graphics-page control";
    }
}

TEST(ApplyProfile, NativeAsksForTheWarningMessage) {
    const ProfileChange change = apply_profile(far_from_profiles(GraphicsProfile::Native));
    ASSERT_TRUE(change.message);
    EXPECT_EQ(change.message->caption, "Native Performance Option");
    EXPECT_EQ(change.message->icon, GraphicsMessage::Icon::Warning);
    EXPECT_EQ(change.message->text,
              "Native performance settings will be written to velmora2010.toml when you save or launch.\n\n"
              "The starting baseline is 1x internal rendering + FSR Quality to reduce GPU load. You can still "
              "change internal resolution and FSR. Some CPU-side readback data may be one frame old to avoid GPU "
              "stalls; team selection may feel slightly delayed.");
}

TEST(ApplyProfile, CustomOrNoSelectionChangesNothing) {
    for (const GraphicsProfile profile : {GraphicsProfile::Custom, static_cast<GraphicsProfile>(-1)}) {
        const GraphicsControls before = far_from_profiles(profile);
        const ProfileChange change = apply_profile(before);
        EXPECT_EQ(change.controls, before);
        EXPECT_FALSE(change.message);
    }
}

TEST(OnGraphicsControlChanged, NativeKeepsOrLeavesByControl) {
    struct Case {
        GraphicsControl changed;
        GraphicsProfile profile;
        int32_t readback;
    };
    // The user's own Readback Resolve choice (Fast) survives leaving Native.
    const Case cases[] = {
        {GraphicsControl::InternalResolution, GraphicsProfile::Native, kReadbackNone},
        {GraphicsControl::PresentFsr, GraphicsProfile::Native, kReadbackNone},
        {GraphicsControl::FsrQuality, GraphicsProfile::Native, kReadbackNone},
        {GraphicsControl::ReadbackResolve, GraphicsProfile::Custom, kReadbackFast},
        {GraphicsControl::PostProcessing, GraphicsProfile::Custom, kReadbackSome},
        {GraphicsControl::Msaa, GraphicsProfile::Custom, kReadbackSome},
        {GraphicsControl::Anisotropic, GraphicsProfile::Custom, kReadbackSome},
        {GraphicsControl::UpscaleThreshold, GraphicsProfile::Custom, kReadbackSome},
    };
    for (const Case& c : cases) {
        GraphicsControls before = apply_profile(far_from_profiles(GraphicsProfile::Native)).controls;
        if (c.changed == GraphicsControl::ReadbackResolve) before.readbackResolve = kReadbackFast;
        if (c.changed == GraphicsControl::InternalResolution) before.internalResolution = 1;
        GraphicsControls expected = before;
        expected.profile = c.profile;
        expected.readbackResolve = c.readback;
        EXPECT_EQ(on_graphics_control_changed(before, c.changed), expected) << static_cast<int>(c.changed);
    }
}

TEST(OnGraphicsControlChanged, FixedProfilesTurnCustomAndCustomStays) {
    GraphicsControls quality = apply_profile(far_from_profiles(GraphicsProfile::Quality)).controls;
    quality.fsrQuality = kFsrQualityBalanced;
    GraphicsControls expected = quality;
    expected.profile = GraphicsProfile::Custom;
    EXPECT_EQ(on_graphics_control_changed(quality, GraphicsControl::FsrQuality), expected);
    // Detection ignores FSR Quality, so the next load shows Quality again.
    EXPECT_EQ(detect_profile(expected, false), GraphicsProfile::Quality);

    const GraphicsControls custom = far_from_profiles(GraphicsProfile::Custom);
    EXPECT_EQ(on_graphics_control_changed(custom, GraphicsControl::Anisotropic), custom);

    GraphicsControls none = far_from_profiles(static_cast<GraphicsProfile>(-1));
    EXPECT_EQ(on_graphics_control_changed(none, GraphicsControl::Msaa).profile, GraphicsProfile::Custom);
}

TEST(FsrQualityEnabled, OnlyForTheFsrScalers) {
    const std::pair<int32_t, bool> cases[] = {{-1, false},          {kPresentBilinear, false}, {kPresentCas, false},
                                              {kPresentFsr1, true}, {kPresentFsr2, true},      {kPresentFsr3, true}};
    for (const auto& [present, enabled] : cases) {
        GraphicsControls c;
        c.presentFsr = present;
        EXPECT_EQ(fsr_quality_enabled(c), enabled) << present;
    }
}

TEST(DetectProfile, NativeTuningWinsOverTheControls) {
    EXPECT_EQ(detect_profile(far_from_profiles(GraphicsProfile::Custom), true), GraphicsProfile::Native);
    // Native's own row without the file's tuning is just a custom choice.
    const GraphicsControls nativeRow = apply_profile(far_from_profiles(GraphicsProfile::Native)).controls;
    EXPECT_EQ(detect_profile(nativeRow, false), GraphicsProfile::Custom);
}

TEST(DetectProfile, MatchesRowsOnSevenControlsButNotFsrQuality) {
    for (const GraphicsProfile profile :
         {GraphicsProfile::Balanced, GraphicsProfile::Quality, GraphicsProfile::Performance}) {
        GraphicsControls c = apply_profile(far_from_profiles(profile)).controls;
        c.profile = GraphicsProfile::Custom;
        c.fsrQuality = kFsrQualityUltraPerformance;
        c.verticalSync = kVsyncOff;
        EXPECT_EQ(detect_profile(c, false), profile);
    }

    // Any one of the seven compared controls away from Balanced makes it Custom.
    const GraphicsControls balanced = apply_profile(far_from_profiles(GraphicsProfile::Balanced)).controls;
    const auto differ = [&](auto change) {
        GraphicsControls c = balanced;
        change(c);
        return detect_profile(c, false);
    };
    EXPECT_EQ(differ([](GraphicsControls& c) { c.postProcessing = kPostFxaaExtreme; }), GraphicsProfile::Custom);
    EXPECT_EQ(differ([](GraphicsControls& c) { c.internalResolution = 1; }), GraphicsProfile::Custom);
    EXPECT_EQ(differ([](GraphicsControls& c) { c.msaa = true; }), GraphicsProfile::Custom);
    EXPECT_EQ(differ([](GraphicsControls& c) { c.readbackResolve = kReadbackFull; }), GraphicsProfile::Custom);
    EXPECT_EQ(differ([](GraphicsControls& c) { c.anisotropic = kAnisotropic4x; }), GraphicsProfile::Custom);
    EXPECT_EQ(differ([](GraphicsControls& c) { c.upscaleThreshold = kThreshold960; }), GraphicsProfile::Custom);
    EXPECT_EQ(differ([](GraphicsControls& c) { c.presentFsr = kPresentCas; }), GraphicsProfile::Custom);
}
