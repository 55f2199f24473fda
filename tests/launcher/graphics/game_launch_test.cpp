#include "launcher/graphics/game_launch.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Keeps order and duplicates, so comparing the result finds a swapped, missing or repeated name.
std::vector<std::string> names_of(const std::vector<EnvironmentVariable>& variables) {
    std::vector<std::string> names;
    for (const EnvironmentVariable& variable : variables) names.push_back(variable.name);
    return names;
}

// Returns the first match. A missing name is recorded as a failure, which keeps "not set" apart
// from "set to an empty value", as expected for TARN_READBACK_SOME_SYNC_ADDRS below.
std::string value_of(const std::vector<EnvironmentVariable>& variables, const std::string& name) {
    for (const EnvironmentVariable& variable : variables) {
        if (variable.name == name) return variable.value;
    }
    ADD_FAILURE() << name << " is not set";
    return {};
}

// Sets an FSR scaler, so the sharpness variable is present and the full list comes out. Controls
// not named here keep their defaults, among them a 1x scale.
GraphicsControls fsr_quality() {
    GraphicsControls graphics;
    graphics.presentFsr = kPresentFsr1;
    graphics.fsrQuality = kFsrQualityQuality;
    graphics.readbackResolve = kReadbackSome;
    graphics.anisotropic = kAnisotropic16x;
    graphics.upscaleThreshold = kThreshold640;
    return graphics;
}

}  // namespace

TEST(GameEnvironment, AllTwentyFourInTheirOrderForAnFsrScaler) {
    SettingsDocument document;
    // Two tuning keys come from the document; the rest are absent and must still produce a
    // variable.
    document.load_text("d3d12_none_readback_delayed_addrs = \"1,2\"\nd3d12_none_readback_adaptive_us = 5\n");
    // The last argument is the adapter number, which turns up as "3" in TARN_D3D12_ADAPTER.
    const auto variables = game_environment(fsr_quality(), document, 3);
    EXPECT_EQ(names_of(variables), (std::vector<std::string>{
                                       "TARN_DRAW_RESOLUTION_SCALE_X",
                                       "TARN_DRAW_RESOLUTION_SCALE_Y",
                                       "TARN_NATIVE_2X_MSAA",
                                       "TARN_SWAP_POST_EFFECT",
                                       "TARN_READBACK_RESOLVE",
                                       "TARN_ANISOTROPIC_OVERRIDE",
                                       "TARN_DRAW_RESOLUTION_SCALE_THRESHOLD",
                                       "TARN_PRESENT_EFFECT",
                                       "TARN_PRESENT_FSR_QUALITY_MODE",
                                       "TARN_PRESENT_FSR_SHARPNESS_REDUCTION",
                                       "TARN_READBACK_RESOLVE_HALF_PIXEL_OFFSET",
                                       "TARN_READBACK_RESOLVE_AVERAGE_COLOR",
                                       "TARN_D3D12_RESOLVE_READBACK_MAX_BYTES",
                                       "TARN_D3D12_NONE_READBACK_MAX_SYNCS_PER_FRAME",
                                       "TARN_D3D12_NONE_READBACK_ADAPTIVE_US",
                                       "TARN_D3D12_NONE_READBACK_DELAY_MIN_BYTES",
                                       "TARN_D3D12_NONE_READBACK_DELAYED_ADDRS",
                                       "TARN_D3D12_READBACK_SYNC_BUDGET_US",
                                       "TARN_VULKAN_READBACK_SYNC_BUDGET_US",
                                       "TARN_READBACK_SOME_SYNC_ADDRS",
                                       "TARN_READBACK_SOME_SYNC_BELOW",
                                       "TARN_READBACK_SOME_SPORADIC_SYNC",
                                       "TARN_GUEST_PRESENT_INTERVAL_CAP",
                                       "TARN_D3D12_ADAPTER",
                                   }));
    EXPECT_EQ(value_of(variables, "TARN_PRESENT_FSR_SHARPNESS_REDUCTION"), "0.0");
    EXPECT_EQ(value_of(variables, "TARN_D3D12_NONE_READBACK_DELAYED_ADDRS"), "1,2");
    EXPECT_EQ(value_of(variables, "TARN_D3D12_NONE_READBACK_ADAPTIVE_US"), "5");
    EXPECT_EQ(value_of(variables, "TARN_D3D12_ADAPTER"), "3");
    EXPECT_EQ(value_of(variables, "TARN_READBACK_SOME_SYNC_ADDRS"), "");
}

TEST(GameEnvironment, ListPositionsAndTheirFallbacks) {
    struct Case {
        const char* name;
        GraphicsControls graphics;
        const char* variable;
        const char* value;
    };
    // Every list stands at -1, meaning no selection, so each row using it shows that list's
    // fallback.
    GraphicsControls none_selected;
    none_selected.internalResolution = none_selected.postProcessing = none_selected.readbackResolve = -1;
    none_selected.anisotropic = none_selected.upscaleThreshold = none_selected.presentFsr = -1;
    none_selected.fsrQuality = -1;
    GraphicsControls four_x = fsr_quality();
    // List positions start at 0 for 1x, so position 3 becomes scale 4. An unselected list gives
    // scale 1.
    four_x.internalResolution = 3;
    four_x.postProcessing = kPostFxaaExtreme;
    four_x.readbackResolve = kReadbackFast;
    four_x.anisotropic = kAnisotropicOff;
    four_x.upscaleThreshold = kThresholdOff;
    four_x.fsrQuality = kFsrQualityUltraPerformance;
    four_x.msaa = true;
    // No selection is not the same as off. An unselected threshold gives 640 while the off entry
    // gives 0; for anisotropic filtering both happen to give -1.
    const Case cases[] = {
        {"no scale", none_selected, "TARN_DRAW_RESOLUTION_SCALE_Y", "1"},
        {"no post", none_selected, "TARN_SWAP_POST_EFFECT", "none"},
        {"no readback", none_selected, "TARN_READBACK_RESOLVE", "none"},
        {"no anisotropic", none_selected, "TARN_ANISOTROPIC_OVERRIDE", "-1"},
        {"no threshold", none_selected, "TARN_DRAW_RESOLUTION_SCALE_THRESHOLD", "640"},
        {"no scaler", none_selected, "TARN_PRESENT_EFFECT", "bilinear"},
        {"no quality", none_selected, "TARN_PRESENT_FSR_QUALITY_MODE", "auto"},
        {"4x", four_x, "TARN_DRAW_RESOLUTION_SCALE_X", "4"},
        {"fxaa extreme", four_x, "TARN_SWAP_POST_EFFECT", "fxaa_extreme"},
        {"fast", four_x, "TARN_READBACK_RESOLVE", "fast"},
        {"anisotropic off", four_x, "TARN_ANISOTROPIC_OVERRIDE", "-1"},
        {"threshold off", four_x, "TARN_DRAW_RESOLUTION_SCALE_THRESHOLD", "0"},
        {"ultra performance", four_x, "TARN_PRESENT_FSR_QUALITY_MODE", "ultra_performance"},
        {"msaa", four_x, "TARN_NATIVE_2X_MSAA", "true"},
        // A missing average-colour key follows the scale.
        {"average colour at 4x", four_x, "TARN_READBACK_RESOLVE_AVERAGE_COLOR", "false"},
        {"average colour at 1x", fsr_quality(), "TARN_READBACK_RESOLVE_AVERAGE_COLOR", "true"},
    };
    for (const Case& c : cases) {
        // The document is empty, so each value comes from the controls or a built-in default.
        EXPECT_EQ(value_of(game_environment(c.graphics, SettingsDocument{}, -1), c.variable), c.value) << c.name;
    }
}

TEST(GameEnvironment, SharpnessOnlyForTheThreeFsrScalers) {
    for (const int32_t present : {kPresentBilinear, kPresentCas, kPresentFsr1, kPresentFsr2, kPresentFsr3, -1}) {
        GraphicsControls graphics;
        graphics.presentFsr = present;
        const auto names = names_of(game_environment(graphics, SettingsDocument{}, -1));
        // Relies on the three FSR positions being numbered above bilinear and CAS, and on -1 lying
        // below them all.
        const bool fsr = present >= kPresentFsr1;
        // The other scalers lose exactly one variable: 24 with sharpness, 23 without. The count
        // below confirms which one it is.
        EXPECT_EQ(names.size(), fsr ? 24u : 23u) << present;
        EXPECT_EQ(std::count(names.begin(), names.end(), "TARN_PRESENT_FSR_SHARPNESS_REDUCTION"), fsr ? 1 : 0)
            << present;
    }
}

TEST(GameEnvironment, TheFileDecidesTheTuningRows) {
    SettingsDocument document;
    // The average-colour key is set against its fallback: at this 1x scale a missing key would
    // give "true". The last key holds no number, so its default of 524288 must be used instead of
    // the text.
    document.load_text(
        "readback_resolve_average_color = false\nd3d12_resolve_readback_max_bytes = 1048576\n"
        "d3d12_none_readback_max_syncs_per_frame = 4\nd3d12_none_readback_delay_min_bytes = x\n");
    const auto variables = game_environment(fsr_quality(), document, -1);
    EXPECT_EQ(value_of(variables, "TARN_READBACK_RESOLVE_AVERAGE_COLOR"), "false");
    EXPECT_EQ(value_of(variables, "TARN_D3D12_RESOLVE_READBACK_MAX_BYTES"), "1048576");
    EXPECT_EQ(value_of(variables, "TARN_D3D12_NONE_READBACK_MAX_SYNCS_PER_FRAME"), "4");
    EXPECT_EQ(value_of(variables, "TARN_D3D12_NONE_READBACK_DELAY_MIN_BYTES"), "524288") << "unreadable: default";
    // This key is absent here, so the built-in default applies; the first test shows the document
    // replacing it.
    EXPECT_EQ(value_of(variables, "TARN_D3D12_NONE_READBACK_DELAYED_ADDRS"), "12948000");
}

// Entries each ended by a NUL, and one more NUL.
std::wstring block_of(const std::vector<std::wstring>& entries) {
    std::wstring block;
    // An empty list adds nothing here and leaves just the closing NUL. The entries A=1 and B=2
    // become A=1, NUL, B=2, NUL, NUL.
    for (const std::wstring& entry : entries) block.append(entry).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

TEST(GameLaunch, TheEnvironmentBlockDropsEveryInheritedTarnNameAndSortsByName) {
    // Given in reverse order on purpose of the check: the expected blocks have the adapter first,
    // so appending them as they come would fail.
    const std::vector<std::wstring> own = {L"TARN_PRESENT_EFFECT=fsr", L"TARN_D3D12_ADAPTER=-1"};
    const struct {
        const char* name;
        std::vector<std::wstring> inherited;
        std::vector<std::wstring> entries;
    } cases[] = {
        {"nothing inherited", {}, {L"TARN_D3D12_ADAPTER=-1", L"TARN_PRESENT_EFFECT=fsr"}},
        {"a TARN_ name of our own and others in any case",
         {L"PATH=C:\\x", L"TARN_PRESENT_EFFECT=old", L"tarn_extra=1", L"Tarn_Mixed=2", L"TARNISH=kept"},
         {L"PATH=C:\\x", L"TARNISH=kept", L"TARN_D3D12_ADAPTER=-1", L"TARN_PRESENT_EFFECT=fsr"}},
        {"the drive entries keep their leading equals sign, sorting ignores case",
         {L"=C:=C:\\game", L"windir=C:\\windows", L"=TARN_x=1", L"Path=x"},
         {L"=C:=C:\\game", L"=TARN_x=1", L"Path=x", L"TARN_D3D12_ADAPTER=-1", L"TARN_PRESENT_EFFECT=fsr",
          L"windir=C:\\windows"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Wide strings compare by their full length, so the NULs between entries and the closing
        // one are checked too.
        EXPECT_TRUE(environment_block(c.inherited, own) == block_of(c.entries));
    }
}

TEST(GameLaunch, AFailedStartGivesTheSystemsSentenceAndForElevationWhatItMeans) {
    const std::string lead = "Failed to start game process. System error code: ";
    EXPECT_EQ(game_start_failure_text(193, "%1 is not a valid Win32 application."),
              lead + "193\r\n\r\n%1 is not a valid Win32 application.");
    const std::string elevation = game_start_failure_text(740, "The requested operation requires elevation.");
    EXPECT_TRUE(elevation.starts_with(lead + "740\r\n\r\nThe requested operation requires elevation.\r\n\r\n"))
        << elevation;
    EXPECT_NE(elevation.find("'Korvel Velmora 2010.exe' is set to run as administrator"), std::string::npos)
        << elevation;
}
