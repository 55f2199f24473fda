#include "launcher/graphics/graphics_profiles.h"

namespace {

struct ProfileRow {
    GraphicsProfile profile;
    int32_t postProcessing;
    int32_t internalResolution;
    bool msaa;
    int32_t readbackResolve;
    int32_t anisotropic;
    int32_t upscaleThreshold;
    int32_t presentFsr;
    int32_t fsrQuality;
};

constexpr ProfileRow kProfileRows[] = {
    {GraphicsProfile::Balanced, kPostFxaa, kScale1x, false, kReadbackSome, kAnisotropicOff, kThreshold640,
     kPresentBilinear, kFsrQualityAuto},
    {GraphicsProfile::Quality, kPostNone, kScale1x, false, kReadbackSome, kAnisotropic16x, kThreshold640, kPresentFsr1,
     kFsrQualityQuality},
    {GraphicsProfile::Performance, kPostNone, kScale1x, false, kReadbackNone, kAnisotropicOff, kThreshold640,
     kPresentBilinear, kFsrQualityAuto},
    {GraphicsProfile::Native, kPostNone, kScale1x, false, kReadbackNone, kAnisotropic8x, kThreshold640, kPresentFsr1,
     kFsrQualityQuality},
};

constexpr const char* kNativeMessage =
    "Native performance settings will be written to velmora2010.toml when you save or launch.\n\n"
    "The starting baseline is 1x internal rendering + FSR Quality to reduce GPU load. You can still change "
    "internal resolution and FSR. Some CPU-side readback data may be one frame old to avoid GPU stalls; team "
    "selection may feel slightly delayed.";
constexpr const char* kNativeCaption = "Native Performance Option";

const ProfileRow* row_of(GraphicsProfile profile) {
    for (const ProfileRow& row : kProfileRows) {
        if (row.profile == profile) return &row;
    }
    return nullptr;
}

bool matches_row(const GraphicsControls& controls, const ProfileRow& row) {
    return controls.postProcessing == row.postProcessing && controls.internalResolution == row.internalResolution &&
           controls.msaa == row.msaa && controls.readbackResolve == row.readbackResolve &&
           controls.anisotropic == row.anisotropic && controls.upscaleThreshold == row.upscaleThreshold &&
           controls.presentFsr == row.presentFsr;
}

}  // namespace

ProfileChange apply_profile(const GraphicsControls& controls) {
    ProfileChange change{controls, std::nullopt};
    const ProfileRow* row = row_of(controls.profile);
    if (!row) return change;

    GraphicsControls& c = change.controls;
    c.postProcessing = row->postProcessing;
    c.internalResolution = row->internalResolution;
    c.msaa = row->msaa;
    c.readbackResolve = row->readbackResolve;
    c.anisotropic = row->anisotropic;
    c.upscaleThreshold = row->upscaleThreshold;
    c.presentFsr = row->presentFsr;
    c.fsrQuality = row->fsrQuality;
    if (row->profile == GraphicsProfile::Native) {
        change.message = GraphicsMessage{kNativeMessage, kNativeCaption, GraphicsMessage::Icon::Warning};
    }
    return change;
}

GraphicsControls on_graphics_control_changed(const GraphicsControls& controls, GraphicsControl changed) {
    GraphicsControls result = controls;
    if (controls.profile == GraphicsProfile::Native) {
        switch (changed) {
        case GraphicsControl::InternalResolution:
        case GraphicsControl::PresentFsr:
        case GraphicsControl::FsrQuality: return result;
        case GraphicsControl::ReadbackResolve: break;
        case GraphicsControl::PostProcessing:
        case GraphicsControl::Msaa:
        case GraphicsControl::Anisotropic:
        case GraphicsControl::UpscaleThreshold:
            // Leaving Native also leaves its readback None behind.
            result.readbackResolve = kReadbackSome;
            break;
        }
    } else if (controls.profile == GraphicsProfile::Custom) {
        return result;
    }
    result.profile = GraphicsProfile::Custom;
    return result;
}

bool fsr_quality_enabled(const GraphicsControls& controls) { return controls.presentFsr > kPresentCas; }

GraphicsProfile detect_profile(const GraphicsControls& controls, bool hasNativeReadbackTuning) {
    if (hasNativeReadbackTuning) return GraphicsProfile::Native;
    for (const ProfileRow& row : kProfileRows) {
        if (row.profile != GraphicsProfile::Native && matches_row(controls, row)) return row.profile;
    }
    return GraphicsProfile::Custom;
}
