// PLAY driven from outside with a stand-in game that records what it was
// given: its command line, working folder and every TARN_ and ZELVOR_ variable.
#include "common/win32_text.h"
#include "launcher/settings/settings_document.h"
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

using Variables = std::map<std::string, std::string>;

std::string crlf_lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

void place_game(const std::string& folder) {
    ASSERT_TRUE(
        CopyFileA((TestBinDir() + "\\fake_game.exe").c_str(), (folder + "\\Korvel Velmora 2010.exe").c_str(), FALSE));
}

struct GameRun {
    std::string command_line;
    std::string working_folder;
    Variables variables;  // TARN_ in any case
    Variables others;     // the ZELVOR_ ones
};

bool has_tarn_prefix(const std::string& name) {
    return name.size() >= 5 &&
           CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name.c_str(), 5, "TARN_", 5) == CSTR_EQUAL;
}

// What the stand-in game wrote, once it has written it.
GameRun game_run(const LauncherSession& launcher) {
    const std::string record = launcher.in_folder("game_run.txt");
    for (int i = 0; i < 200 && !FileExists(record); ++i) Sleep(50);
    GameRun run;
    std::istringstream lines(ReadFileBytes(record));
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (name == "command_line") run.command_line = value;
        else if (name == "working_folder") run.working_folder = value;
        else if (has_tarn_prefix(name)) run.variables[name] = value;
        else if (name.rfind("ZELVOR_", 0) == 0) run.others[name] = value;
    }
    return run;
}

struct Graphics {
    const char* scale;
    const char* msaa;
    const char* post;
    const char* readback;
    const char* anisotropic;
    const char* threshold;
    const char* present;
    const char* quality;
};

// The 24 (23 without an FSR scaler) variables for these graphics values and
// the readback tuning the save leaves in the file.
Variables expected(const Graphics& g, const char* average_color, const char* max_bytes, const char* adapter) {
    Variables v = {
        {"TARN_DRAW_RESOLUTION_SCALE_X", g.scale},
        {"TARN_DRAW_RESOLUTION_SCALE_Y", g.scale},
        {"TARN_NATIVE_2X_MSAA", g.msaa},
        {"TARN_SWAP_POST_EFFECT", g.post},
        {"TARN_READBACK_RESOLVE", g.readback},
        {"TARN_ANISOTROPIC_OVERRIDE", g.anisotropic},
        {"TARN_DRAW_RESOLUTION_SCALE_THRESHOLD", g.threshold},
        {"TARN_PRESENT_EFFECT", g.present},
        {"TARN_PRESENT_FSR_QUALITY_MODE", g.quality},
        {"TARN_READBACK_RESOLVE_HALF_PIXEL_OFFSET", "false"},
        {"TARN_READBACK_RESOLVE_AVERAGE_COLOR", average_color},
        {"TARN_D3D12_RESOLVE_READBACK_MAX_BYTES", max_bytes},
        {"TARN_D3D12_NONE_READBACK_MAX_SYNCS_PER_FRAME", "2"},
        {"TARN_D3D12_NONE_READBACK_ADAPTIVE_US", "6000"},
        {"TARN_D3D12_NONE_READBACK_DELAY_MIN_BYTES", "524288"},
        {"TARN_D3D12_NONE_READBACK_DELAYED_ADDRS", "12948000"},
        {"TARN_D3D12_READBACK_SYNC_BUDGET_US", "0"},
        {"TARN_VULKAN_READBACK_SYNC_BUDGET_US", "0"},
        {"TARN_READBACK_SOME_SYNC_ADDRS", ""},
        {"TARN_READBACK_SOME_SYNC_BELOW", "3145728"},
        {"TARN_READBACK_SOME_SPORADIC_SYNC", "true"},
        {"TARN_GUEST_PRESENT_INTERVAL_CAP", "1"},
        {"TARN_D3D12_ADAPTER", adapter},
    };
    const std::string present = g.present;
    if (present == "fsr" || present == "fsr2" || present == "fsr3") v["TARN_PRESENT_FSR_SHARPNESS_REDUCTION"] = "0.0";
    return v;
}

std::string utf8_of_ansi(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size())));
    std::string utf8(wide.size() * 3, '\0');
    utf8.resize(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                    static_cast<int>(utf8.size()), nullptr, nullptr));
    return utf8;
}

const char* const native_tuning_lines[] = {"readback_resolve = \"none\"",
                                           "d3d12_resolve_readback_max_bytes = 1048576",
                                           "d3d12_none_readback_max_syncs_per_frame = 2",
                                           "d3d12_none_readback_adaptive_us = 6000",
                                           "d3d12_none_readback_delay_min_bytes = 524288",
                                           "d3d12_none_readback_delayed_addrs = \"12948000\""};

}  // namespace

TEST(LauncherPlay, EachProfileStartsTheGameWithItsVariablesAndTheLauncherEnds) {
    struct Case {
        const char* name;
        std::string settings;
        int profile;  // the position the file is recognised as
        Variables variables;
    };
    const std::string native =
        crlf_lines({native_tuning_lines[0], native_tuning_lines[1], native_tuning_lines[2], native_tuning_lines[3],
                    native_tuning_lines[4], native_tuning_lines[5], "anisotropic_override = 8",
                    "present_effect = \"fsr\"", "present_fsr_quality_mode = \"quality\""});
    const Case cases[] = {
        {"Balanced", crlf_lines({"swap_post_effect = \"fxaa\"", "readback_resolve_average_color = false"}), 0,
         expected({"1", "false", "fxaa", "some", "-1", "640", "bilinear", "auto"}, "true", "0", "-1")},
        {"Quality",
         crlf_lines(
             {"anisotropic_override = 16", "present_effect = \"fsr\"", "present_fsr_quality_mode = \"quality\""}),
         1, expected({"1", "false", "none", "some", "16", "640", "fsr", "quality"}, "true", "0", "-1")},
        {"Performance", crlf_lines({"readback_resolve = \"none\""}), 2,
         expected({"1", "false", "none", "none", "-1", "640", "bilinear", "auto"}, "true", "0", "-1")},
        {"Native", native, 3,
         expected({"1", "false", "none", "none", "8", "640", "fsr", "quality"}, "false", "1048576", "-1")},
        // Custom keeps the file's tuning; a missing average-colour key is true at 1x.
        {"Custom CAS, Off, Off",
         crlf_lines({"present_effect = \"cas\"", "anisotropic_override = -1", "draw_resolution_scale_threshold = 0",
                     "d3d12_resolve_readback_max_bytes = 7"}),
         4, expected({"1", "false", "none", "some", "-1", "0", "cas", "auto"}, "true", "7", "-1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LauncherSession launcher(LauncherStart{c.settings, {}, place_game});
        ASSERT_TRUE(launcher.window());
        SelectTab(launcher.control(kIdTabs), kPageGraphics);
        EXPECT_EQ(ComboSelection(launcher.control(kIdProfile)), c.profile);
        ClickButtonOpeningDialog(launcher.control(kIdPlay));
        EXPECT_EQ(launcher.wait_for_exit(), 0u) << "the launcher ends once the game runs";
        const GameRun run = game_run(launcher);
        EXPECT_EQ(run.variables, c.variables);
        EXPECT_EQ(run.command_line, "\"" + launcher.in_folder("Korvel Velmora 2010.exe") + "\"");
        EXPECT_EQ(run.working_folder, launcher.folder());
        EXPECT_FALSE(launcher.settings_text().empty()) << "PLAY saved first";
    }
}

TEST(LauncherPlay, TwoTimesWithFxaaIsOptimizedSavedAndPassedOn) {
    // No file: Custom, and no readback_resolve_average_color, which is false above 1x.
    LauncherSession launcher(LauncherStart{{}, {}, place_game});
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    SelectComboItem(launcher.control(kIdInternalResolution), 1);
    SelectComboItem(launcher.control(kIdPostProcessing), 1);
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    EXPECT_NE(answer_box(launcher, "Upscaling Optimized").find("- Disabled FXAA"), std::string::npos);
    EXPECT_EQ(launcher.wait_for_exit(), 0u);

    EXPECT_EQ(game_run(launcher).variables,
              expected({"2", "false", "none", "some", "-1", "640", "bilinear", "auto"}, "false", "0", "-1"));
    SettingsDocument saved;
    saved.load_text(launcher.settings_text());
    EXPECT_EQ(saved.get_int("draw_resolution_scale_x", 0), 2);
    EXPECT_EQ(saved.get_string("swap_post_effect", ""), "none");
}

TEST(LauncherPlay, TheChosenAdapterPassesItsIndex) {
    LauncherSession launcher(LauncherStart{{}, {}, place_game});
    ASSERT_TRUE(launcher.window());
    // Wine lists one hardware adapter, DXGI index 0, after the automatic entry;
    // the list is filled once DXGI answers, after the window is shown.
    std::vector<std::string> adapters;
    for (int tries = 0; tries < 200 && (adapters = ComboItems(launcher.control(kIdGpu))).size() < 2; ++tries) Sleep(25);
    ASSERT_GE(adapters.size(), 2u);
    SelectComboItem(launcher.control(kIdGpu), 1);
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    EXPECT_EQ(launcher.wait_for_exit(), 0u);
    EXPECT_EQ(game_run(launcher).variables["TARN_D3D12_ADAPTER"], "0");
}

TEST(LauncherPlay, AFolderWithBlanksAndAccentsStartsTheGameThere) {
    LauncherStart start{{}, {}, place_game};
    start.subfolder = "Jeux \xc9t\xe9 K\xf8rvel";
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    EXPECT_EQ(launcher.wait_for_exit(), 0u);
    const GameRun run = game_run(launcher);
    EXPECT_EQ(run.working_folder, launcher.folder());
    EXPECT_EQ(run.command_line, "\"" + launcher.in_folder("Korvel Velmora 2010.exe") + "\"");
    EXPECT_EQ(run.variables.size(), 23u);
}

TEST(LauncherPlay, AMissingGameOrAFolderOfItsNameIsReportedAndTheLauncherStays) {
    for (const bool folder_in_place : {false, true}) {
        SCOPED_TRACE(folder_in_place ? "a folder of that name" : "no game");
        LauncherStart start;
        start.subfolder = "K\xf8rvel Games";
        if (folder_in_place) {
            start.prepare = [](const std::string& folder) {
                CreateDirectoryA((folder + "\\Korvel Velmora 2010.exe").c_str(), nullptr);
            };
        }
        LauncherSession launcher(start);
        ASSERT_TRUE(launcher.window());
        ClickButtonOpeningDialog(launcher.control(kIdPlay));
        EXPECT_EQ(answer_box(launcher, "Game Executable Missing"),
                  "'Korvel Velmora 2010.exe' was not found in:\n" + utf8_of_ansi(launcher.folder()));
        EXPECT_TRUE(WaitUntilIdle(launcher.window()));
        EXPECT_FALSE(launcher.settings_text().empty()) << "the settings were saved before the search";
        EXPECT_EQ(launcher.close(), 0u);
    }
}

// The game gets exactly this start's TARN_ variables: none the launcher
// inherited (in any case of the name), and none of an earlier attempt that
// failed (the FSR sharpness after a switch to Bilinear); every other
// variable of the launcher reaches it.
TEST(LauncherPlay, TheGameGetsOnlyThisStartsVariables) {
    LauncherStart start{crlf_lines({"present_effect = \"fsr\""}), {}};
    // Not a program: the first start fails.
    start.prepare = [](const std::string& folder) {
        WriteFileBytes(folder + "\\Korvel Velmora 2010.exe", "not a program");
    };
    start.environment = {{"TARN_PRESENT_EFFECT", "inherited"},
                         {"tarn_inherited_lower", "1"},
                         {"TARN_INHERITED_ONLY", "1"},
                         {"ZELVOR_TEST_KEPT", "kept value"}};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    const std::string failure = answer_box(launcher, "Launch Error");
    // The code, and the system's sentence for it.
    const std::string lead = "Failed to start game process. System error code: ";
    ASSERT_TRUE(failure.starts_with(lead)) << failure;
    const unsigned long code = std::stoul(failure.substr(lead.size()));
    EXPECT_EQ(failure, lead + std::to_string(code) + "\r\n\r\n" + Win32ErrorText(code));
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));

    place_game(launcher.folder());
    SelectComboItem(launcher.control(kIdPresentFsr), 0);  // Bilinear
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    EXPECT_EQ(launcher.wait_for_exit(), 0u);
    const GameRun run = game_run(launcher);
    EXPECT_EQ(run.variables,
              expected({"1", "false", "none", "some", "-1", "640", "bilinear", "auto"}, "true", "0", "-1"));
    EXPECT_EQ(run.others.at("ZELVOR_TEST_KEPT"), "kept value");
}
