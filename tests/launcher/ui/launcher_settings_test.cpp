// The launcher driven from outside on real settings files: what it shows for
// a file, and what it writes back on Save, Reset and closing.
#include "common/installer_settings_text.h"
#include "common/text_trim.h"
#include "launcher/settings/settings_document.h"
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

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
    for (const char* key : {"keybind_lstick_up", "keybind_lstick_down", "keybind_lstick_left",
                            "keybind_lstick_right", "keybind_a", "keybind_b", "keybind_x", "keybind_y",
                            "keybind_start", "keybind_right_trigger", "keybind_left_trigger",
                            "keybind_left_shoulder", "keybind_right_shoulder", "keybind_back", "keybind_dpad_up",
                            "keybind_dpad_down", "keybind_dpad_left", "keybind_dpad_right", "d3d12_debug",
                            "log_level", "d3d12_adapter", "d3d12_resolve_readback_max_bytes",
                            "d3d12_none_readback_max_syncs_per_frame", "d3d12_none_readback_adaptive_us",
                            "d3d12_none_readback_delay_min_bytes", "d3d12_none_readback_delayed_addrs"}) {
        expected.emplace_back(key);
    }
    EXPECT_EQ(appended, expected) << saved.substr(original.size());
    EXPECT_NE(saved.find("keybind_a = \"S,Space,Return\"\r\n"), std::string::npos);
    EXPECT_NE(saved.find("d3d12_resolve_readback_max_bytes = 0\r\n"), std::string::npos);
}

TEST(LauncherSettings, KeyboardSwitchOffStartsWithTheKeyControlsDisabled) {
    LauncherSession launcher(crlf_lines({"mnk_mode = false", "keyboard_preset = 1", "keybind_a = \"\""}));
    ASSERT_TRUE(launcher.window());
    EXPECT_FALSE(IsChecked(launcher.control(kIdKeyboardEnable)));
    for (int id : {int{kIdLayoutPreset}, int{kIdResetClassicKeys}, int{kIdClearAllKeys}, kIdFirstKeyField + 0, kIdFirstKeyField + 17}) {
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
    SelectComboItem(launcher.control(kIdInternalResolution), 1);
    SetChecked(launcher.control(kIdMsaa), true);
    SelectComboItem(launcher.control(kIdReadbackResolve), 3);
    SelectComboItem(launcher.control(kIdPostProcessing), 1);
    SelectComboItem(launcher.control(kIdUpscaleThreshold), 2);
    SelectComboItem(launcher.control(kIdVerticalSync), 2);
    SelectComboItem(launcher.control(kIdAnisotropic), 4);
    EXPECT_EQ(ComboSelection(launcher.control(kIdProfile)), 4) << "an edit leaves the profile at Custom";

    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
    EXPECT_EQ(answer_box(launcher, "Upscaling Optimized"),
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
    LauncherSession launcher(crlf_lines({"draw_resolution_scale_x = 3", "native_2x_msaa = true", "vsync = false"}));
    ASSERT_TRUE(launcher.window());
    EXPECT_FALSE(IsChecked(launcher.control(kIdMsaa)));
    EXPECT_EQ(ComboSelection(launcher.control(kIdVerticalSync)), 1);
    SettingsDocument saved;
    saved.load_text(launcher.settings_text());
    EXPECT_FALSE(saved.get_bool("native_2x_msaa", true));
    EXPECT_TRUE(saved.get_bool("vsync", false));
    EXPECT_EQ(saved.get_int("draw_resolution_scale_x", 0), 3);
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
    EXPECT_EQ(ComboSelection(launcher.control(kIdAnisotropic)), 4);
}

TEST(LauncherSettings, ClosingTheWindowSavesNothing) {
    const std::string original = installer_settings();
    LauncherSession launcher(original);
    ASSERT_TRUE(launcher.window());
    SelectComboItem(launcher.control(kIdWindowMode), 0);
    ClickButton(launcher.control(kIdClearAllKeys));
    EXPECT_EQ(launcher.close(), 0u);
    EXPECT_EQ(launcher.settings_text(), original);
}

TEST(LauncherSettings, WithoutAFileNothingIsCreatedUntilSave) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(ComboSelection(launcher.control(kIdPresentFsr)), 0) << "bilinear when present_effect is missing";
    EXPECT_EQ(ComboSelection(launcher.control(kIdAnisotropic)), 0) << "Off when anisotropic_override is missing";
    EXPECT_EQ(launcher.close(), 0u);
    EXPECT_FALSE(FileExists(launcher.game() / "velmora2010.toml"));
    EXPECT_FALSE(FileExists(launcher.game() / "velmora2010.default.toml"));
}
