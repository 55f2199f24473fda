#include "launcher/graphics/render_summary.h"

#include <gtest/gtest.h>

TEST(RenderSummaryLine, BuildsTheLineFromTheFiveControls) {
    GraphicsControls quality;
    quality.internalResolution = 0;
    quality.postProcessing = kPostNone;
    quality.anisotropic = kAnisotropic16x;
    quality.presentFsr = kPresentFsr1;
    quality.upscaleThreshold = kThreshold640;

    GraphicsControls heavy;
    heavy.internalResolution = 2;
    heavy.msaa = true;
    heavy.postProcessing = kPostFxaaExtreme;
    heavy.anisotropic = kAnisotropicOff;
    heavy.presentFsr = kPresentFsr3;
    heavy.upscaleThreshold = kThresholdOff;

    GraphicsControls mixed;
    mixed.internalResolution = 3;
    mixed.postProcessing = kPostFxaa;
    mixed.anisotropic = kAnisotropic4x;
    mixed.presentFsr = kPresentCas;
    mixed.upscaleThreshold = kThreshold1280;
    mixed.readbackResolve = kReadbackFull;  // not part of the line
    mixed.fsrQuality = kFsrQualityPerformance;

    GraphicsControls noSelection;
    noSelection.internalResolution = -1;
    noSelection.postProcessing = -1;
    noSelection.anisotropic = -1;
    noSelection.presentFsr = -1;
    noSelection.upscaleThreshold = -1;

    const std::pair<GraphicsControls, const char*> cases[] = {
        {quality, "Render: 1280x720   |   AA: None   |   AF: 16x   |   Present: FSR1   |   RT: 640px"},
        {heavy,
         "Render: 3840x2160   |   AA: Native 2x MSAA + FXAA Extreme   |   AF: Off   |   Present: FSR3   |   RT: off"},
        {mixed, "Render: 5120x2880   |   AA: FXAA   |   AF: 4x   |   Present: CAS   |   RT: 1280px"},
        {noSelection, "Render: 1280x720   |   AA: None   |   AF: Off   |   Present: Bilinear   |   RT: 640px"},
    };
    for (const auto& [controls, line] : cases) EXPECT_EQ(render_summary_line(controls), line);
}
