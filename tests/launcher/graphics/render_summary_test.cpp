#include "launcher/graphics/render_summary.h"

#include <gtest/gtest.h>

TEST(RenderSummaryLine, BuildsTheLineFromTheFiveControls) {
    const GraphicsControls quality{.internalResolution = 0,
                                   .postProcessing = kPostNone,
                                   .anisotropic = kAnisotropic16x,
                                   .upscaleThreshold = kThreshold640,
                                   .presentFsr = kPresentFsr1};
    const GraphicsControls heavy{.internalResolution = 2,
                                 .postProcessing = kPostFxaaExtreme,
                                 .msaa = true,
                                 .anisotropic = kAnisotropicOff,
                                 .upscaleThreshold = kThresholdOff,
                                 .presentFsr = kPresentFsr3};
    // Readback Resolve and FSR Quality are not part of the line.
    const GraphicsControls mixed{.internalResolution = 3,
                                 .postProcessing = kPostFxaa,
                                 .readbackResolve = kReadbackFull,
                                 .anisotropic = kAnisotropic4x,
                                 .upscaleThreshold = kThreshold1280,
                                 .presentFsr = kPresentCas,
                                 .fsrQuality = kFsrQualityPerformance};
    const GraphicsControls noSelection{
        .internalResolution = -1, .postProcessing = -1, .anisotropic = -1, .upscaleThreshold = -1, .presentFsr = -1};

    const std::pair<GraphicsControls, const char*> cases[] = {
        {quality, "Render: 1280x720   |   AA: None   |   AF: 16x   |   Present: FSR1   |   RT: 640px"},
        {heavy,
         "Render: 3840x2160   |   AA: Native 2x MSAA + FXAA Extreme   |   AF: Off   |   Present: FSR3   |   RT: off"},
        {mixed, "Render: 5120x2880   |   AA: FXAA   |   AF: 4x   |   Present: CAS   |   RT: 1280px"},
        {noSelection, "Render: 1280x720   |   AA: None   |   AF: Off   |   Present: Bilinear   |   RT: 640px"},
    };
    for (const auto& [controls, line] : cases) EXPECT_EQ(render_summary_line(controls), line);
}
