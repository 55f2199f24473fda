#include "launcher/ui/control_ids.h"
#include "launcher/ui/key_bindings.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> key_field_texts(const LauncherSession& launcher) {
    std::vector<std::string> texts;
    for (int row = 0; row < kKeyBindingCount; ++row)
        texts.push_back(WindowTextOf(launcher.control(kIdFirstKeyField + row)));
    return texts;
}

std::vector<std::string> layout_column(int layout) {
    std::vector<std::string> texts;
    for (const KeyBindingRow& row : key_binding_rows()) texts.emplace_back(layout_text(row, layout));
    return texts;
}

}  // namespace

TEST(LauncherWindow, StartsOnTheDisplayPageWithTheAdvancedGroupHidden) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(WindowTextOf(launcher.window()), "2010 Korvel Velmora - Settings & Launcher (v0.8)");
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdMonitor)));
    // The other pages and the advanced group are built when first shown.
    for (int id : {kIdFirstKeyField, kIdProfile, kIdXuidShim, kIdLogLevel}) {
        EXPECT_EQ(launcher.control(id), nullptr) << id;
    }

    SetChecked(launcher.control(kIdAdvancedToggle), true);
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdXuidShim)));
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdLogLevel)));
    EXPECT_EQ(ComboItems(launcher.control(kIdLogLevel)), (std::vector<std::string>{"trace", "info", "warn", "error"}));

    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    EXPECT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdProfile)));
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdMonitor)));
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdXuidShim)));

    // Back on Display with the toggle still set: the group comes back, and
    // the Graphics page, built now, is hidden.
    SelectTab(launcher.control(kIdTabs), kPageDisplay);
    EXPECT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdXuidShim)));
    ASSERT_NE(launcher.control(kIdProfile), nullptr);
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdProfile)));
    SetChecked(launcher.control(kIdAdvancedToggle), false);
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdXuidShim)));
}

TEST(LauncherWindow, LayoutPresetsFillTheFieldsAndTypingSwitchesToCustom) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageKeyboard);
    HWND preset = launcher.control(kIdLayoutPreset);

    SelectComboItem(preset, kLayoutWasd);
    EXPECT_EQ(key_field_texts(launcher), layout_column(kLayoutWasd));
    EXPECT_EQ(ComboSelection(preset), kLayoutWasd);

    TypeText(launcher.control(kIdFirstKeyField + 6), "J,X");
    EXPECT_EQ(ComboSelection(preset), kLayoutCustom);

    SelectComboItem(preset, kLayoutCustom);  // Custom leaves the fields as they are
    std::vector<std::string> expected = layout_column(kLayoutWasd);
    expected[6] = "J,X";
    EXPECT_EQ(key_field_texts(launcher), expected);

    ClickButton(launcher.control(kIdResetClassicKeys));
    EXPECT_EQ(key_field_texts(launcher), layout_column(kLayoutClassic));
    EXPECT_EQ(ComboSelection(preset), kLayoutClassic);

    ClickButton(launcher.control(kIdClearAllKeys));
    EXPECT_EQ(key_field_texts(launcher), std::vector<std::string>(kKeyBindingCount, ""));
    EXPECT_EQ(ComboSelection(preset), kLayoutCustom);
}

TEST(LauncherWindow, InstallDlcWithoutTheToolExplainsWhereItComesFrom) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    ClickButtonOpeningDialog(launcher.control(kIdInstallDlc));
    HWND box = WaitForMessageBox(launcher.process_id());
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Install DLC / Squads");
    EXPECT_EQ(MessageBoxText(box).rfind("InstallDLC.exe was not found next to Settings.exe.", 0), 0u);
    AnswerMessageBox(box, IDOK);
    EXPECT_EQ(launcher.close(), 0u);
}

// A tool that is there but cannot start (not a program) is named with the system's reason.
TEST(LauncherWindow, InstallDlcThatCannotStartSaysWhy) {
    LauncherSession launcher(LauncherStart{{}, {}, [](const std::string& folder) {
                                               WriteFileBytes(folder + "\\InstallDLC.exe", "not a program");
                                           }});
    ASSERT_TRUE(launcher.window());
    ClickButtonOpeningDialog(launcher.control(kIdInstallDlc));
    const std::string text = answer_box(launcher, "Install DLC / Squads");
    EXPECT_EQ(text.rfind("Could not start InstallDLC.exe.\r\n\r\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Could not start InstallDLC.exe.\r\n\r\n").size()) << "the reason follows";
    EXPECT_EQ(launcher.close(), 0u);
}

TEST(LauncherWindow, OpenLogsFolderCreatesIt) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    ClickButton(launcher.control(kIdOpenLogs));
    EXPECT_TRUE(DirectoryExists(launcher.game() / "logs"));
}

// A file in the logs folder's place: nothing can be made or opened there, and the box says so.
TEST(LauncherWindow, ALogsFolderThatCannotBeOpenedSaysWhy) {
    LauncherSession launcher(
        LauncherStart{{}, {}, [](const std::string& folder) { WriteFileBytes(folder + "\\logs", "not a folder"); }});
    ASSERT_TRUE(launcher.window());
    ClickButtonOpeningDialog(launcher.control(kIdOpenLogs));
    const std::string text = answer_box(launcher, "Open Logs Folder");
    const std::string lead = "The folder " + launcher.game() / "logs" + " could not be opened.\r\n\r\n";
    EXPECT_EQ(text.rfind(lead, 0), 0u) << text;
    EXPECT_GT(text.size(), lead.size()) << "the reason follows";
    EXPECT_EQ(launcher.close(), 0u);
}
