#pragma once
// The graphics controls as plain data: the list positions and check states of
// the Graphics & Upscaling page, plus the Display page's "Vertical Sync:",
// which the optimizer also corrects.
// A list without a selection reads as -1, which every operation takes as
// "no valid position".

#include <cstdint>
#include <string>

// Positions of "Performance Profile:".
enum class GraphicsProfile : int32_t { Balanced = 0, Quality = 1, Performance = 2, Native = 3, Custom = 4 };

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
    int32_t internalResolution = 0;                     // 0 to 3: scale 1x to 4x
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

// List positions, in the order in which the window fills each list; the
// values they stand for are in launcher/settings/settings_mappings.h.
inline constexpr int32_t kPostNone = 0, kPostFxaa = 1, kPostFxaaExtreme = 2;
inline constexpr int32_t kReadbackFull = 0, kReadbackSome = 1, kReadbackFast = 2, kReadbackNone = 3;
inline constexpr int32_t kAnisotropicOff = 0, kAnisotropic2x = 1, kAnisotropic4x = 2, kAnisotropic8x = 3,
                         kAnisotropic16x = 4;
inline constexpr int32_t kThresholdOff = 0, kThreshold160 = 1, kThreshold320 = 2, kThreshold640 = 3,
                         kThreshold960 = 4, kThreshold1280 = 5;
inline constexpr int32_t kPresentBilinear = 0, kPresentCas = 1, kPresentFsr1 = 2, kPresentFsr2 = 3,
                         kPresentFsr3 = 4;
inline constexpr int32_t kFsrQualityAuto = 0, kFsrQualityNativeAa = 1, kFsrQualityQuality = 2,
                         kFsrQualityBalanced = 3, kFsrQualityPerformance = 4, kFsrQualityUltraPerformance = 5;
inline constexpr int32_t kVsyncOff = 0, kVsyncStandard = 1, kVsyncTrue = 2;

// A message box the window shows after applying a change: OK button only,
// with the warning or the information icon.
struct GraphicsMessage {
    enum class Icon { Information, Warning };
    std::string text;
    std::string caption;
    Icon icon = Icon::Information;

    bool operator==(const GraphicsMessage&) const = default;
};
