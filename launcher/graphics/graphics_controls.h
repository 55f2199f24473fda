#pragma once
// The graphics controls as plain data: the list positions and check states of
// the Graphics & Upscaling page, plus the Display page's "Vertical Sync:",
// which the optimizer also corrects.
// A list without a selection reads as -1, which every operation takes as
// "no valid position".

#include "launcher/settings/settings_mappings.h"

#include <cstdint>
#include <iterator>
#include <string>

// Positions of "Performance Profile:", whose items are kProfileItems.
enum class GraphicsProfile : int32_t { Balanced = 0, Quality = 1, Performance = 2, Native = 3, Custom = 4 };

// The profile is what the window recognises in the other lists, not a stored key.
inline constexpr ListItem<GraphicsProfile> kProfileItems[] = {
    {"Balanced - 1x, FXAA, readback Some", GraphicsProfile::Balanced},
    {"Quality - 1x + FSR, no FXAA (keeps capital dots)", GraphicsProfile::Quality},
    {"Performance - 1x, no post, no readback", GraphicsProfile::Performance},
    {"Native - 1x + FSR Quality, optimized readback (editable)", GraphicsProfile::Native},
    {"Custom", GraphicsProfile::Custom},
};

// The window selects a profile by its value and reads the selection back as one.
static_assert([] {
    for (size_t i = 0; i < std::size(kProfileItems); ++i) {
        if (static_cast<size_t>(kProfileItems[i].value) != i) return false;
    }
    return true;
}());

// The controls whose change on_graphics_control_changed is told about.
enum class GraphicsControl {
    InternalResolution,
    PostProcessing,
    Msaa,
    ReadbackResolve,
    Anisotropic,
    UpscaleThreshold,
    PresentFsr,
    FsrQuality,
};

struct GraphicsControls {
    GraphicsProfile profile = GraphicsProfile::Custom;  // any other value means no selection
    int32_t internalResolution = 0;
    int32_t postProcessing = 0;
    bool msaa = false;
    int32_t readbackResolve = 0;
    int32_t anisotropic = 0;
    int32_t upscaleThreshold = 0;
    int32_t presentFsr = 0;
    int32_t fsrQuality = 0;
    int32_t verticalSync = 0;

    bool operator==(const GraphicsControls&) const = default;
};

// Named positions of the lists, from their tables in
// launcher/settings/settings_mappings.h.
inline constexpr int32_t kPostNone = listed_position(kPostProcessingItems, "none"),
                         kPostFxaa = listed_position(kPostProcessingItems, "fxaa"),
                         kPostFxaaExtreme = listed_position(kPostProcessingItems, "fxaa_extreme");
inline constexpr int32_t kReadbackFull = listed_position(kReadbackResolveItems, "full"),
                         kReadbackSome = listed_position(kReadbackResolveItems, "some"),
                         kReadbackFast = listed_position(kReadbackResolveItems, "fast"),
                         kReadbackNone = listed_position(kReadbackResolveItems, "none");
inline constexpr int32_t kAnisotropicOff = listed_position(kAnisotropicItems, -1),
                         kAnisotropic2x = listed_position(kAnisotropicItems, 2),
                         kAnisotropic4x = listed_position(kAnisotropicItems, 4),
                         kAnisotropic8x = listed_position(kAnisotropicItems, 8),
                         kAnisotropic16x = listed_position(kAnisotropicItems, 16);
inline constexpr int32_t kThresholdOff = listed_position(kUpscaleThresholdItems, 0),
                         kThreshold160 = listed_position(kUpscaleThresholdItems, 160),
                         kThreshold320 = listed_position(kUpscaleThresholdItems, 320),
                         kThreshold640 = listed_position(kUpscaleThresholdItems, 640),
                         kThreshold960 = listed_position(kUpscaleThresholdItems, 960),
                         kThreshold1280 = listed_position(kUpscaleThresholdItems, 1280);
inline constexpr int32_t kPresentBilinear = listed_position(kPresentFsrItems, "bilinear"),
                         kPresentCas = listed_position(kPresentFsrItems, "cas"),
                         kPresentFsr1 = listed_position(kPresentFsrItems, "fsr"),
                         kPresentFsr2 = listed_position(kPresentFsrItems, "fsr2"),
                         kPresentFsr3 = listed_position(kPresentFsrItems, "fsr3");
inline constexpr int32_t kFsrQualityAuto = listed_position(kFsrQualityItems, "auto"),
                         kFsrQualityNativeAa = listed_position(kFsrQualityItems, "nativeaa"),
                         kFsrQualityQuality = listed_position(kFsrQualityItems, "quality"),
                         kFsrQualityBalanced = listed_position(kFsrQualityItems, "balanced"),
                         kFsrQualityPerformance = listed_position(kFsrQualityItems, "performance"),
                         kFsrQualityUltraPerformance = listed_position(kFsrQualityItems, "ultra_performance");
inline constexpr int32_t kVsyncOff = listed_position(kVerticalSyncItems, {false, false, true}),
                         kVsyncStandard = listed_position(kVerticalSyncItems, {true, false, false}),
                         kVsyncTrue = listed_position(kVerticalSyncItems, {true, true, true});
inline constexpr int32_t kScale1x = listed_position(kInternalResolutionItems, 1);

// A message box the window shows after applying a change: OK button only,
// with the warning or the information icon.
struct GraphicsMessage {
    enum class Icon { Information, Warning };
    std::string text;
    std::string caption;
    Icon icon = Icon::Information;

    bool operator==(const GraphicsMessage&) const = default;
};
