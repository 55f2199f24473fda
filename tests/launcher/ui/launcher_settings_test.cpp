// The launcher driven from outside on real settings files: what it shows for
// a file, and what it writes back on Save, Reset and closing.
#include "common/installer_settings_text.h"
#include "common/text_trim.h"
#include "launcher/settings/settings_document.h"
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::string crlf_lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) text.append(line).append("\r\n");
    return text;
}

std::string installer_settings() {
    std::string text;
    for (std::string_view line : installer_settings_lines) text.append(line).append("\r\n");
    return text;
}

void save(const LauncherSession& launcher) {
    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
    EXPECT_EQ(answer_box(launcher, "Settings Saved"), "Settings saved to velmora2010.toml.");
    WaitUntilIdle(launcher.window());
}

std::vector<std::string> keys_in_order(const std::string& text) {
    SettingsDocument document;
    document.load_text(text);
    std::vector<std::string> keys;
    for (const std::string& line : document.lines) {
        const std::string_view trimmed = TrimView(line);
        const size_t equals = trimmed.find('=');
        if (trimmed.empty() || trimmed[0] == '#' || trimmed[0] == '[' || equals == std::string_view::npos) continue;
        keys.emplace_back(TrimView(trimmed.substr(0, equals)));
    }
    return keys;
}

}  // namespace

TEST(LauncherSettings, InstallerFileSavesUnchangedWithTheLaunchersKeysAppendedInOrder) {
    const std::string original = installer_settings();
    LauncherSession launcher(original);
    ASSERT_TRUE(launcher.window());
    save(launcher);

    const std::string saved = launcher.settings_text();
    ASSERT_EQ(saved.substr(0, original.size()), original) << saved;
    const std::vector<std::string> appended = keys_in_order(saved.substr(original.size()));
    std::vector<std::string> expected = {"monitor", "video_mode_width", "video_mode_height", "window_width",
                                         "window_height"};
    // Wine reports the current rate as 0 Hz, which is never stored.
    for (const char* key : {"keybind_lstick_up",
                            "keybind_lstick_down",
                            "keybind_lstick_left",
                            "keybind_lstick_right",
                            "keybind_a",
                            "keybind_b",
                            "keybind_x",
                            "keybind_y",
                            "keybind_start",
                            "keybind_right_trigger",
                            "keybind_left_trigger",
                            "keybind_left_shoulder",
                            "keybind_right_shoulder",
                            "keybind_back",
                            "keybind_dpad_up",
                            "keybind_dpad_down",
                            "keybind_dpad_left",
                            "keybind_dpad_right",
                            "d3d12_debug",
                            "log_level",
                            "d3d12_adapter",
                            "d3d12_resolve_readback_max_bytes",
                            "d3d12_none_readback_max_syncs_per_frame",
                            "d3d12_none_readback_adaptive_us",
                            "d3d12_none_readback_delay_min_bytes",
                            "d3d12_none_readback_delayed_addrs"}) {
        expected.emplace_back(key);
    }
    EXPECT_EQ(appended, expected) << saved.substr(original.size());
    EXPECT_NE(saved.find("keybind_a = \"S,Space,Return\"\r\n"), std::string::npos);
    EXPECT_NE(saved.find("d3d12_resolve_readback_max_bytes = 0\r\n"), std::string::npos);
}

// Away from the built-in values on every page, and nothing the optimizer corrects at 1x.
std::string settings_of_every_page() {
    return crlf_lines({"# kept as it is",
                       "fullscreen = true",
                       "vsync = false",
                       "true_vsync = false",
                       "user_language = 3",
                       "mnk_mode = false",
                       "keyboard_preset = 1",
                       "keybind_a = \"K,Space\"",
                       "round29_xuid_shim = true",
                       "d3d12_debug = true",
                       "log_level = \"warn\"",
                       "draw_resolution_scale_x = 1",
                       "swap_post_effect = \"fxaa_extreme\"",
                       "native_2x_msaa = true",
                       "readback_resolve = \"full\"",
                       "anisotropic_override = 4",
                       "draw_resolution_scale_threshold = 960",
                       "present_effect = \"cas\"",
                       "present_fsr_quality_mode = \"balanced\"",
                       "[other]",
                       "foreign = 1"});
}

// Save reads every page, also those never shown: a save without a change
// writes the file it loaded byte for byte, and a change on the Display page
// alone changes that one line.
TEST(LauncherSettings, PagesNeverShownSaveWhatWasLoaded) {
    std::string complete;
    {
        LauncherSession first(settings_of_every_page());
        ASSERT_TRUE(first.window());
        save(first);
        complete = first.settings_text();
    }
    for (const char* line : {"mnk_mode = false", "keybind_a = \"K,Space\"", "log_level = \"warn\"",
                             "present_effect = \"cas\"", "anisotropic_override = 4", "foreign = 1"}) {
        EXPECT_NE(complete.find(std::string(line) + "\r\n"), std::string::npos) << line << " in\n" << complete;
    }
    {
        LauncherSession unchanged(complete);
        ASSERT_TRUE(unchanged.window());
        save(unchanged);
        EXPECT_EQ(unchanged.settings_text(), complete);
    }
    LauncherSession display_only(complete);
    ASSERT_TRUE(display_only.window());
    SelectComboItem(display_only.control(kIdWindowMode), 1);
    save(display_only);
    std::string expected = complete;
    const size_t at = expected.find("fullscreen = true\r\n");
    ASSERT_NE(at, std::string::npos);
    expected.replace(at, 17, "fullscreen = false");
    EXPECT_EQ(display_only.settings_text(), expected);
}

TEST(LauncherSettings, APageShownLaterShowsTheLoadedSettings) {
    LauncherSession launcher(settings_of_every_page());
    ASSERT_TRUE(launcher.window());
    SetChecked(launcher.control(kIdAdvancedToggle), true);
    EXPECT_TRUE(IsChecked(launcher.control(kIdXuidShim)));
    EXPECT_TRUE(IsChecked(launcher.control(kIdDebugLayer)));
    EXPECT_EQ(ComboSelectedText(launcher.control(kIdLogLevel)), "warn");
    SelectTab(launcher.control(kIdTabs), kPageKeyboard);
    EXPECT_FALSE(IsChecked(launcher.control(kIdKeyboardEnable)));
    EXPECT_EQ(ComboSelection(launcher.control(kIdLayoutPreset)), 1);
    EXPECT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField + 4)), "K,Space");
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    EXPECT_EQ(ComboSelection(launcher.control(kIdProfile)), 4);
    EXPECT_EQ(ComboSelection(launcher.control(kIdPostProcessing)), 2);
    EXPECT_TRUE(IsChecked(launcher.control(kIdMsaa)));
    EXPECT_EQ(ComboSelection(launcher.control(kIdReadbackResolve)), 0);
    EXPECT_EQ(ComboSelection(launcher.control(kIdAnisotropic)), 2);
    EXPECT_EQ(ComboSelection(launcher.control(kIdUpscaleThreshold)), 4);
    EXPECT_EQ(ComboSelection(launcher.control(kIdPresentFsr)), 1);
    EXPECT_EQ(ComboSelection(launcher.control(kIdFsrQuality)), 3);
    EXPECT_FALSE(IsWindowEnabled(launcher.control(kIdFsrQuality))) << "CAS has no FSR quality";
}

TEST(LauncherSettings, KeyboardSwitchOffStartsWithTheKeyControlsDisabled) {
    LauncherSession launcher(crlf_lines({"mnk_mode = false", "keyboard_preset = 1", "keybind_a = \"\""}));
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageKeyboard);
    EXPECT_FALSE(IsChecked(launcher.control(kIdKeyboardEnable)));
    for (int id : {int{kIdLayoutPreset}, int{kIdResetClassicKeys}, int{kIdClearAllKeys}, kIdFirstKeyField + 0,
                   kIdFirstKeyField + 17}) {
        EXPECT_FALSE(IsWindowEnabled(launcher.control(id))) << id;
    }
    // A missing binding takes the stored layout's text; a stored empty one stays empty.
    EXPECT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField + 6)), "J");
    EXPECT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField + 4)), "");
    EXPECT_EQ(ComboSelection(launcher.control(kIdLayoutPreset)), 1);

    SetChecked(launcher.control(kIdKeyboardEnable), true);
    EXPECT_TRUE(IsWindowEnabled(launcher.control(kIdFirstKeyField)));
    EXPECT_TRUE(IsWindowEnabled(launcher.control(kIdLayoutPreset)));
}

TEST(LauncherSettings, ClearAllKeysSavesEighteenEmptyQuotedValues) {
    LauncherSession launcher(installer_settings());
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageKeyboard);
    ClickButton(launcher.control(kIdClearAllKeys));
    save(launcher);
    const std::string saved = launcher.settings_text();
    int empty_bindings = 0;
    for (size_t at = saved.find("keybind_"); at != std::string::npos; at = saved.find("keybind_", at + 1)) {
        const size_t end = saved.find("\r\n", at);
        if (saved.substr(at, end - at).find(" = \"\"") != std::string::npos) ++empty_bindings;
    }
    EXPECT_EQ(empty_bindings, 18) << saved;
    EXPECT_NE(saved.find("keyboard_preset = 3\r\n"), std::string::npos);
}

TEST(LauncherSettings, SaveAtTwoTimesOptimizesWithTheSixLineMessage) {
    LauncherSession launcher(installer_settings());
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    SelectComboItem(launcher.control(kIdInternalResolution), 1);
    SetChecked(launcher.control(kIdMsaa), true);
    SelectComboItem(launcher.control(kIdReadbackResolve), 3);
    SelectComboItem(launcher.control(kIdPostProcessing), 1);
    SelectComboItem(launcher.control(kIdUpscaleThreshold), 2);
    SelectComboItem(launcher.control(kIdVerticalSync), 2);
    SelectComboItem(launcher.control(kIdAnisotropic), 4);
    EXPECT_EQ(ComboSelection(launcher.control(kIdProfile)), 4) << "an edit leaves the profile at Custom";

    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
    EXPECT_EQ(
        answer_box(launcher, "Upscaling Optimized"),
        "Upscaling was kept enabled, but the current graphics combo was optimized so the game stays playable:\r\n\r\n"
        "- Disabled Native 2x MSAA (stacks to ~8x cost with 2x+ upscale).\r\n"
        "- Set Readback Resolve to Some (required for team-select globe with 2x+).\r\n"
        "- Disabled FXAA (it dissolves yellow capital markers at 2x+).\r\n"
        "- Raised Upscale Threshold to 640px (fixes black replays/cutscenes).\r\n"
        "- Set Standard VSync (smoother than unlocked/True VSync at 2x+).\r\n"
        "- Capped Anisotropic Filter at 8x (16x is heavy in matches at 2x+).\r\n"
        "\r\nInternal resolution scale was not reduced.");
    EXPECT_EQ(answer_box(launcher, "Settings Saved"), "Settings saved to velmora2010.toml.");
    WaitUntilIdle(launcher.window());

    SettingsDocument saved;
    saved.load_text(launcher.settings_text());
    EXPECT_EQ(saved.get_int("draw_resolution_scale_x", 0), 2);
    EXPECT_EQ(saved.get_int("draw_resolution_scale_y", 0), 2);
    EXPECT_FALSE(saved.get_bool("native_2x_msaa", true));
    EXPECT_EQ(saved.get_string("readback_resolve", ""), "some");
    EXPECT_EQ(saved.get_string("swap_post_effect", ""), "none");
    EXPECT_EQ(saved.get_int("draw_resolution_scale_threshold", 0), 640);
    EXPECT_TRUE(saved.get_bool("vsync", false));
    EXPECT_FALSE(saved.get_bool("true_vsync", true));
    EXPECT_EQ(saved.get_int("anisotropic_override", 0), 8);
}

TEST(LauncherSettings, ABrokenCombinationInTheFileIsCorrectedSilentlyAtStart) {
    // The save comes before the adapters are read: the chosen one (Wine's, index 0) stays.
    LauncherSession launcher(
        crlf_lines({"draw_resolution_scale_x = 3", "native_2x_msaa = true", "vsync = false", "d3d12_adapter = 0"}));
    ASSERT_TRUE(launcher.window());
    EXPECT_FALSE(IsChecked(launcher.control(kIdMsaa)));
    EXPECT_EQ(ComboSelection(launcher.control(kIdVerticalSync)), 1);
    SettingsDocument saved;
    saved.load_text(launcher.settings_text());
    EXPECT_FALSE(saved.get_bool("native_2x_msaa", true));
    EXPECT_TRUE(saved.get_bool("vsync", false));
    EXPECT_EQ(saved.get_int("draw_resolution_scale_x", 0), 3);
    EXPECT_EQ(saved.get_int("d3d12_adapter", -1), 0);
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 500)) << "the start-up correction shows no message";
}

TEST(LauncherSettings, ResetRestoresTheSnapshotAfterABackup) {
    const std::string current = crlf_lines({"# mine", "fullscreen = false", "draw_resolution_scale_x = 2"});
    const std::string snapshot = installer_settings();
    LauncherSession launcher(current);
    ASSERT_TRUE(launcher.window());
    WriteFileBytes(launcher.game() / "velmora2010.default.toml", snapshot);
    SelectTab(launcher.control(kIdTabs), 2);

    ClickButtonOpeningDialog(launcher.control(kIdResetDefaults));
    EXPECT_EQ(answer_box(launcher, "Reset to Installed Defaults", IDNO).rfind("Restore all settings", 0), 0u);
    EXPECT_EQ(launcher.settings_text(), current) << "No changes nothing";

    ClickButtonOpeningDialog(launcher.control(kIdResetDefaults));
    answer_box(launcher, "Reset to Installed Defaults", IDYES);
    EXPECT_EQ(answer_box(launcher, "Settings Reset"), "Settings restored to the installed defaults.");
    WaitUntilIdle(launcher.window());

    EXPECT_EQ(launcher.settings_text(), snapshot);
    EXPECT_EQ(ComboSelection(launcher.control(kIdInternalResolution)), 0) << "controls reloaded";
    EXPECT_EQ(ComboSelection(launcher.control(kIdWindowMode)), 1);
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdProfile))) << "the Graphics page stays shown";

    WIN32_FIND_DATAA found{};
    HANDLE search = FindFirstFileA((launcher.game() / "velmora2010.toml.bak-reset-*").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    EXPECT_EQ(ReadFileBytes(launcher.game() / found.cFileName), current);
}

TEST(LauncherSettings, ResetWithoutASnapshotWritesTheBuiltinDefaultsAndKeepsForeignLines) {
    LauncherSession launcher(crlf_lines({"# my note", "custom_mod_key = 7", "anisotropic_override = 2"}));
    ASSERT_TRUE(launcher.window());
    // Start-up made a snapshot of the file; without one the reset falls back.
    ASSERT_TRUE(FileExists(launcher.game() / "velmora2010.default.toml"));
    ASSERT_TRUE(DeleteFileA((launcher.game() / "velmora2010.default.toml").c_str()));

    ClickButtonOpeningDialog(launcher.control(kIdResetDefaults));
    answer_box(launcher, "Reset to Installed Defaults", IDYES);
    answer_box(launcher, "Settings Reset");
    WaitUntilIdle(launcher.window());

    const std::string saved = launcher.settings_text();
    EXPECT_EQ(saved.rfind("# my note\r\ncustom_mod_key = 7\r\nanisotropic_override = 16\r\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("present_fsr_sharpness_reduction = 0.0\r\n"), std::string::npos);
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    EXPECT_EQ(ComboSelection(launcher.control(kIdAnisotropic)), 4);
}

TEST(LauncherSettings, ClosingTheWindowSavesNothing) {
    const std::string original = installer_settings();
    LauncherSession launcher(original);
    ASSERT_TRUE(launcher.window());
    SelectComboItem(launcher.control(kIdWindowMode), 0);
    SelectTab(launcher.control(kIdTabs), kPageKeyboard);
    ClickButton(launcher.control(kIdClearAllKeys));
    EXPECT_EQ(launcher.close(), 0u);
    EXPECT_EQ(launcher.settings_text(), original);
}

TEST(LauncherSettings, WithoutAFileNothingIsCreatedUntilSave) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    EXPECT_EQ(ComboSelection(launcher.control(kIdPresentFsr)), 0) << "bilinear when present_effect is missing";
    EXPECT_EQ(ComboSelection(launcher.control(kIdAnisotropic)), 0) << "Off when anisotropic_override is missing";
    EXPECT_EQ(launcher.close(), 0u);
    EXPECT_FALSE(FileExists(launcher.game() / "velmora2010.toml"));
    EXPECT_FALSE(FileExists(launcher.game() / "velmora2010.default.toml"));
}

// A monitor, mode, rate or graphics card the file names and this machine
// lacks today is listed as not connected, chosen, and saved back unchanged
// when another setting is saved. (Wine offers one monitor, number 1, and one
// adapter, index 0.)
TEST(LauncherSettings, StoredDisplayChoicesAbsentTodaySurviveASaveOfAnotherSetting) {
    const struct {
        const char* what;
        std::vector<std::string_view> lines;
        const char* monitor;
        const char* resolution;
        const char* refresh;
        const char* adapter;
    } cases[] = {
        {"away from the dock",
         {"monitor = 3", "resolution = \"2560x1080\"", "video_mode_refresh_rate = 144", "d3d12_adapter = 2"},
         "Monitor 3 (not connected)",
         "2560 x 1080 (not connected)",
         "144 Hz (not connected)",
         "Adapter 2 (not connected)"},
        {"a mode the monitor lacks",
         {"monitor = 1", "resolution = \"3440x1440\"", "video_mode_refresh_rate = 100", "d3d12_adapter = 0"},
         nullptr,
         "3440 x 1440 (not connected)",
         "100 Hz (not connected)",
         nullptr},
        {"a rate the mode lacks",
         {"monitor = 1", "resolution = \"1280x720\"", "video_mode_refresh_rate = 165", "d3d12_adapter = -1"},
         nullptr,
         "1280 x 720",
         "165 Hz (not connected)",
         "Automatic (let the game choose)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string settings;
        for (std::string_view line : c.lines) settings.append(line).append("\r\n");
        settings += "fullscreen = true\r\n";
        LauncherSession launcher(settings);
        ASSERT_TRUE(launcher.window());
        if (c.monitor) {
            EXPECT_EQ(ComboSelectedText(launcher.control(kIdMonitor)), c.monitor);
        }
        EXPECT_EQ(ComboSelectedText(launcher.control(kIdResolution)), c.resolution);
        EXPECT_EQ(ComboSelectedText(launcher.control(kIdRefreshRate)), c.refresh);
        if (c.adapter) {
            // The adapters are read after the window is shown.
            for (int tries = 0; tries < 200 && ComboSelectedText(launcher.control(kIdGpu)).empty(); ++tries) Sleep(25);
            EXPECT_EQ(ComboSelectedText(launcher.control(kIdGpu)), c.adapter);
        }

        SelectComboItem(launcher.control(kIdWindowMode), 1);  // windowed: another setting
        save(launcher);
        const std::string saved = launcher.settings_text();
        for (std::string_view line : c.lines) {
            EXPECT_NE(saved.find(std::string(line) + "\r\n"), std::string::npos) << line << " in\n" << saved;
        }
        EXPECT_NE(saved.find("fullscreen = false\r\n"), std::string::npos) << saved;
    }
}

// The system gives no rate for the desktop's mode (Wine reports every mode of
// its screen at 0 Hz, as some drivers do): the list still has one item to see
// and choose, which keeps the file's rate, or "Default" (the hardware's own,
// never stored) when the file has none above 1.
TEST(LauncherSettings, AModeWithoutRatesListsOneItemThatKeepsTheStoredRate) {
    const struct {
        const char* rate_line;
        const char* item;
    } cases[] = {{"video_mode_refresh_rate = 144", "144 Hz"},
                 {"video_mode_refresh_rate = 1", "Default"},
                 {nullptr, "Default"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        std::string settings = crlf_lines({"monitor = 1", "resolution = \"1920x1080\""});
        if (c.rate_line) settings += std::string(c.rate_line) + "\r\n";
        LauncherSession launcher(settings);
        ASSERT_TRUE(launcher.window());
        ASSERT_EQ(ComboSelectedText(launcher.control(kIdResolution)), "1920 x 1080");
        EXPECT_EQ(ComboItems(launcher.control(kIdRefreshRate)), std::vector<std::string>{c.item});
        EXPECT_EQ(ComboSelectedText(launcher.control(kIdRefreshRate)), c.item);
        save(launcher);
        const std::string saved = launcher.settings_text();
        EXPECT_EQ(saved.substr(0, settings.size()), settings) << "the file's own lines stay";
        EXPECT_EQ(saved.find("video_mode_refresh_rate", settings.size()), std::string::npos) << saved;
    }
}

// Stepping to another monitor or mode and back finds the mode and rate the
// file or the player chose there, not the desktop's current mode. (Wine's
// monitor is number 1 at 1920 x 1080; the file's monitor 3 is not connected.)
TEST(LauncherSettings, EachMonitorKeepsItsModeAndEachModeItsRateWhileTheWindowIsOpen) {
    LauncherSession launcher(
        crlf_lines({"monitor = 3", "resolution = \"2560x1080\"", "video_mode_refresh_rate = 144"}));
    ASSERT_TRUE(launcher.window());
    HWND monitor = launcher.control(kIdMonitor);
    HWND resolution = launcher.control(kIdResolution);
    HWND rate = launcher.control(kIdRefreshRate);
    const std::vector<std::string> monitors = ComboItems(monitor);
    ASSERT_EQ(monitors.size(), 2u);
    ASSERT_EQ(monitors[1], "Monitor 3 (not connected)");
    ASSERT_EQ(ComboSelection(monitor), 1);

    SelectComboItem(monitor, 0);
    EXPECT_EQ(ComboSelectedText(resolution), "1920 x 1080") << "the desktop's mode at first";
    const std::vector<std::string> modes = ComboItems(resolution);
    const auto hd = std::find(modes.begin(), modes.end(), "1280 x 720");
    ASSERT_NE(hd, modes.end());
    SelectComboItem(resolution, static_cast<int>(hd - modes.begin()));
    SelectComboItem(monitor, 1);
    EXPECT_EQ(ComboSelectedText(resolution), "2560 x 1080 (not connected)");
    EXPECT_EQ(ComboSelectedText(rate), "144 Hz (not connected)");
    SelectComboItem(monitor, 0);
    EXPECT_EQ(ComboSelectedText(resolution), "1280 x 720") << "the player's choice on monitor 1";
    SelectComboItem(monitor, 1);
    save(launcher);
    for (const char* line :
         {"monitor = 3\r\n", "resolution = \"2560x1080\"\r\n", "video_mode_refresh_rate = 144\r\n"}) {
        EXPECT_NE(launcher.settings_text().find(line), std::string::npos) << line << " in\n"
                                                                          << launcher.settings_text();
    }
}

TEST(LauncherSettings, AModeKeepsItsStoredRateWhenTheResolutionListIsSteppedThrough) {
    LauncherSession launcher(crlf_lines({"monitor = 1", "resolution = \"1280x720\"", "video_mode_refresh_rate = 165"}));
    ASSERT_TRUE(launcher.window());
    HWND resolution = launcher.control(kIdResolution);
    HWND rate = launcher.control(kIdRefreshRate);
    ASSERT_EQ(ComboSelectedText(resolution), "1280 x 720");
    ASSERT_EQ(ComboItems(rate), (std::vector<std::string>{"60 Hz", "165 Hz (not connected)"}));
    ASSERT_EQ(ComboSelection(rate), 1);
    const int hd = ComboSelection(resolution);
    for (const int step : {hd + 1, hd + 2, hd + 1, hd}) SelectComboItem(resolution, step);
    EXPECT_EQ(ComboSelectedText(resolution), "1280 x 720");
    EXPECT_EQ(ComboSelectedText(rate), "165 Hz (not connected)");

    // A rate the player picks is kept in its place too.
    SelectComboItem(rate, 0);
    SelectComboItem(resolution, hd + 1);
    SelectComboItem(resolution, hd);
    EXPECT_EQ(ComboSelectedText(rate), "60 Hz");
}

// A reset returns every page to the file it writes: a custom key or graphics
// set kept while a preset or profile showed is gone with it, so Custom
// afterwards shows the reset's values, not the set from before.
TEST(LauncherSettings, AResetForgetsTheKeptCustomKeysAndGraphics) {
    // Quality's values: the reset shows a profile, from which Custom would bring a kept set back.
    const std::string snapshot = crlf_lines({"keyboard_preset = 1", "anisotropic_override = 16",
                                             "present_effect = \"fsr\"", "present_fsr_quality_mode = \"quality\""});
    LauncherSession launcher(crlf_lines({"keyboard_preset = 0"}));
    ASSERT_TRUE(launcher.window());
    WriteFileBytes(launcher.in_folder("velmora2010.default.toml"), snapshot);
    SelectTab(launcher.control(kIdTabs), kPageKeyboard);
    TypeText(launcher.control(kIdFirstKeyField), "F9");
    ASSERT_EQ(ComboSelection(launcher.control(kIdLayoutPreset)), 3) << "typing makes the set Custom";
    SelectComboItem(launcher.control(kIdLayoutPreset), 2);  // Tarnwell: the custom set is kept
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    SelectComboItem(launcher.control(kIdAnisotropic), 3);  // 8x: a custom set
    SelectComboItem(launcher.control(kIdProfile), 2);      // Performance: the set is kept

    ClickButtonOpeningDialog(launcher.control(kIdResetDefaults));
    answer_box(launcher, "Reset to Installed Defaults", IDYES);
    answer_box(launcher, "Settings Reset");
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    ASSERT_EQ(ComboSelection(launcher.control(kIdProfile)), 1) << "Quality";
    ASSERT_EQ(ComboSelection(launcher.control(kIdAnisotropic)), 4) << "the snapshot's 16x";

    SelectComboItem(launcher.control(kIdProfile), 4);  // Custom
    EXPECT_EQ(ComboSelection(launcher.control(kIdAnisotropic)), 4) << "not the 8x of before the reset";
    EXPECT_EQ(ComboSelection(launcher.control(kIdPresentFsr)), 2) << "FSR 1.0";
    SelectTab(launcher.control(kIdTabs), kPageKeyboard);
    ASSERT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField)), "W") << "the snapshot's WASD";
    SelectComboItem(launcher.control(kIdLayoutPreset), 3);  // Custom
    EXPECT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField)), "W") << "not the F9 of before the reset";
}

// A start-up correction is saved before the adapters are read: every key the
// file lacks goes above the player's own table, in the order a new file has
// them, the adapter in its place; the next save moves nothing.
TEST(LauncherSettings, KeysAddedByTheStartUpCorrectionKeepTheirOrderAboveTheFilesTable) {
    const std::string top = crlf_lines({"draw_resolution_scale_x = 3", "native_2x_msaa = true"});
    const std::string table = crlf_lines({"", "[extra]", "mine = 1"});
    std::string corrected;
    {
        LauncherSession launcher(top + table);
        ASSERT_TRUE(launcher.window());
        corrected = launcher.settings_text();
        ASSERT_NE(corrected, top + table) << "the correction was saved";
        EXPECT_TRUE(corrected.ends_with(table)) << corrected;
        const std::vector<std::string> keys = keys_in_order(corrected);
        const auto level = std::find(keys.begin(), keys.end(), "log_level");
        ASSERT_NE(level, keys.end()) << corrected;
        ASSERT_NE(level + 1, keys.end());
        EXPECT_EQ(*(level + 1), "d3d12_adapter") << corrected;
        EXPECT_EQ(keys.back(), "mine");
    }
    LauncherSession again(corrected);
    ASSERT_TRUE(again.window());
    save(again);
    EXPECT_EQ(keys_in_order(again.settings_text()), keys_in_order(corrected)) << again.settings_text();
}
