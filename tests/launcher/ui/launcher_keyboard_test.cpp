// Keys pressed as on a keyboard: this program runs in a Wine session of its
// own, so that the presses reach no other test's window.
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<HWND> controls_of(const LauncherSession& launcher, std::initializer_list<int> ids) {
    std::vector<HWND> controls;
    for (int id : ids) controls.push_back(launcher.control(id));
    return controls;
}

// The action buttons below the pages and then the tabs, which close every round.
std::vector<HWND> after_the_page(const LauncherSession& launcher) {
    return controls_of(launcher, {kIdPlay, kIdSaveSettings, kIdResetDefaults, kIdOpenLogs, kIdOpenSaves, kIdInstallDlc,
                                  kIdCheckForUpdates, kIdTabs});
}

// From the tabs, Tab visits the page and the buttons in this order and
// returns to the tabs; Shift+Tab then goes the same way back.
void expect_tab_round(const LauncherSession& launcher, std::vector<HWND> page) {
    SCOPED_TRACE("page " + std::to_string(shown_page(launcher)));
    HWND tabs = launcher.control(kIdTabs);
    ASSERT_TRUE(WaitForFocus(launcher.window(), tabs));
    for (HWND hwnd : after_the_page(launcher)) page.push_back(hwnd);
    for (size_t i = 0; i < page.size(); ++i) {
        PressKey(VK_TAB);
        ASSERT_TRUE(WaitForFocus(launcher.window(), page[i]))
            << "step " << i << ": wanted " << GetDlgCtrlID(page[i]) << " (" << WindowTextOf(page[i]) << "), got "
            << GetDlgCtrlID(FocusedControl(launcher.window()));
        EXPECT_TRUE(IsWindowVisible(page[i]));
    }
    for (size_t i = page.size() - 1; i-- > 0;) {
        PressKey(VK_TAB, true);
        ASSERT_TRUE(WaitForFocus(launcher.window(), page[i])) << "back at step " << i;
    }
    PressKey(VK_TAB, true);
    ASSERT_TRUE(WaitForFocus(launcher.window(), tabs));
}

}  // namespace

TEST(LauncherKeyboard, TabStaysOnTheShownPageInReadingOrderAndCtrlTabSwitchesPages) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    SetForegroundWindow(launcher.window());
    HWND tabs = launcher.control(kIdTabs);
    ASSERT_TRUE(WaitForFocus(launcher.window(), tabs));
    // The focus is drawn from the start, not only after the first key press.
    EXPECT_EQ(SendMessageA(launcher.window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    EXPECT_EQ(SendMessageA(tabs, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);

    expect_tab_round(launcher, controls_of(launcher, {kIdMonitor, kIdResolution, kIdRefreshRate, kIdWindowMode,
                                                      kIdVerticalSync, kIdUserLanguage, kIdGpu, kIdAdvancedToggle}));
    // The advanced group joins the round while it is shown.
    SetChecked(launcher.control(kIdAdvancedToggle), true);
    expect_tab_round(launcher, controls_of(launcher, {kIdMonitor, kIdResolution, kIdRefreshRate, kIdWindowMode,
                                                      kIdVerticalSync, kIdUserLanguage, kIdGpu, kIdAdvancedToggle,
                                                      kIdXuidShim, kIdDebugLayer, kIdLogLevel}));

    PressCtrlKey(VK_TAB);
    ASSERT_TRUE(wait_for_page(launcher, kPageKeyboard));
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdMonitor)));
    ASSERT_TRUE(IsChecked(launcher.control(kIdKeyboardEnable)));  // the fields are enabled
    std::vector<HWND> keyboard = controls_of(launcher, {kIdKeyboardEnable, kIdLayoutPreset});
    for (int row = 0; row < kKeyBindingCount; ++row) keyboard.push_back(launcher.control(kIdFirstKeyField + row));
    keyboard.push_back(launcher.control(kIdResetClassicKeys));
    keyboard.push_back(launcher.control(kIdClearAllKeys));
    expect_tab_round(launcher, keyboard);

    PressCtrlKey(VK_TAB);
    ASSERT_TRUE(wait_for_page(launcher, kPageGraphics));
    std::vector<HWND> graphics =
        controls_of(launcher, {kIdProfile, kIdInternalResolution, kIdPostProcessing, kIdMsaa, kIdReadbackResolve,
                               kIdAnisotropic, kIdUpscaleThreshold, kIdPresentFsr});
    // FSR Quality is greyed out unless an FSR mode is chosen, and Tab passes over it then.
    if (IsWindowEnabled(launcher.control(kIdFsrQuality))) graphics.push_back(launcher.control(kIdFsrQuality));
    expect_tab_round(launcher, graphics);

    PressCtrlKey(VK_TAB);
    ASSERT_TRUE(wait_for_page(launcher, kPageAchievements));
    expect_tab_round(launcher, controls_of(launcher, {kIdAchievementsList}));

    // Round the end and back again.
    PressCtrlKey(VK_TAB);
    ASSERT_TRUE(wait_for_page(launcher, kPageDisplay));
    PressCtrlKey(VK_TAB, true);
    ASSERT_TRUE(wait_for_page(launcher, kPageAchievements));
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdAchievementsList)));
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdMonitor)));
    PressCtrlKey(VK_TAB, true);
    ASSERT_TRUE(wait_for_page(launcher, kPageGraphics));
    EXPECT_TRUE(WaitForFocus(launcher.window(), tabs));
}

TEST(LauncherKeyboard, EnterAndEscapeLeaveTheWindowOpen) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    SetForegroundWindow(launcher.window());
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));
    // Enter on the tabs, a list, a check box, a key field and a button
    // (Enter presses a focused button, PLAY too, as Space does).
    const struct {
        int page;
        int tabs_to_the_control;
        int id;
    } places[] = {{kPageDisplay, 0, kIdTabs},           {kPageDisplay, 1, kIdMonitor},
                  {kPageDisplay, 8, kIdAdvancedToggle}, {kPageKeyboard, 3, kIdFirstKeyField},
                  {kPageKeyboard, 22, kIdClearAllKeys}, {kPageAchievements, 1, kIdAchievementsList}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.id);
        // Ctrl+Tab at least once: it also puts the focus on the tabs.
        ASSERT_NO_FATAL_FAILURE(next_page(launcher));
        ASSERT_NO_FATAL_FAILURE(go_to_page(launcher, place.page));
        for (int i = 0; i < place.tabs_to_the_control; ++i) PressKey(VK_TAB);
        ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(place.id)));
        const std::string before = launcher.settings_text();
        for (WORD key : {VK_RETURN, VK_ESCAPE}) {
            PressKey(key);
            ASSERT_TRUE(WaitUntilIdle(launcher.window()));
            EXPECT_EQ(launcher.wait_for_exit(300), STILL_ACTIVE);
            EXPECT_TRUE(IsWindowVisible(launcher.window()));
            EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300));
        }
        EXPECT_TRUE(WaitForFocus(launcher.window(), launcher.control(place.id)));
        EXPECT_EQ(launcher.settings_text(), before);
    }

    // Enter on Reset Defaults asks once, and the window stays.
    ASSERT_NO_FATAL_FAILURE(next_page(launcher));
    ASSERT_NO_FATAL_FAILURE(go_to_page(launcher, kPageDisplay));
    for (int i = 0; i < 11; ++i) PressKey(VK_TAB);
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdResetDefaults)));
    PressKey(VK_RETURN);
    answer_box(launcher, "Reset to Installed Defaults", IDNO);
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 1000));
    EXPECT_EQ(launcher.wait_for_exit(300), STILL_ACTIVE);
}

namespace {

std::vector<std::string> key_fields(const LauncherSession& launcher) {
    std::vector<std::string> texts;
    for (int row = 0; row < kKeyBindingCount; ++row)
        texts.push_back(WindowTextOf(launcher.control(kIdFirstKeyField + row)));
    return texts;
}

std::vector<int> graphics_positions(const LauncherSession& launcher) {
    std::vector<int> positions;
    for (int id : {kIdInternalResolution, kIdPostProcessing, kIdReadbackResolve, kIdAnisotropic, kIdUpscaleThreshold,
                   kIdPresentFsr, kIdFsrQuality}) {
        positions.push_back(ComboSelection(launcher.control(id)));
    }
    positions.push_back(IsChecked(launcher.control(kIdMsaa)) ? 1 : 0);
    return positions;
}

// Presses the key in the focused list, which steps its selection, and waits
// until the window has taken it.
void press_in_list(const LauncherSession& launcher, int list, WORD key) {
    const int before = ComboSelection(launcher.control(list));
    PressKey(key);
    for (int i = 0; i < 100 && ComboSelection(launcher.control(list)) == before; ++i) Sleep(50);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
}

}  // namespace

// The arrow keys step a closed list through its entries, each one a new
// selection: the player's custom bindings survive the presets on the way.
TEST(LauncherKeyboard, ArrowingThroughTheLayoutPresetsAndBackToCustomKeepsTheCustomKeys) {
    LauncherSession launcher(
        "mnk_mode = true\r\nkeyboard_preset = 3\r\nkeybind_lstick_up = \"I\"\r\n"
        "keybind_a = \"J,Space\"\r\n");
    ASSERT_TRUE(launcher.window());
    SetForegroundWindow(launcher.window());
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));
    go_to_page(launcher, kPageKeyboard);
    PressKey(VK_TAB);
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdLayoutPreset)));
    const std::vector<std::string> custom = key_fields(launcher);
    ASSERT_EQ(custom[0], "I");
    ASSERT_EQ(custom[4], "J,Space");

    const struct {
        WORD key;
        int position;
        const char* up;  // the first field, the left stick's up
        const char* a;   // the A button's field
    } steps[] = {{VK_UP, 2, "W", "Semicolon,Space"},
                 {VK_UP, 1, "W", "Space,K,Return"},
                 {VK_DOWN, 2, "W", "Semicolon,Space"},
                 {VK_DOWN, 3, "I", "J,Space"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.position);
        press_in_list(launcher, kIdLayoutPreset, step.key);
        EXPECT_EQ(ComboSelection(launcher.control(kIdLayoutPreset)), step.position);
        EXPECT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField)), step.up);
        EXPECT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField + 4)), step.a);
    }
    EXPECT_EQ(key_fields(launcher), custom) << "all 18 come back";
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300));

    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
    answer_box(launcher, "Settings Saved");
    const std::string saved = launcher.settings_text();
    EXPECT_NE(saved.find("keybind_lstick_up = \"I\"\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("keyboard_preset = 3\r\n"), std::string::npos) << saved;
}

// The same for the profiles, which replace eight graphics controls; the
// Native warning comes once, when the player leaves the list on Native.
TEST(LauncherKeyboard, ArrowingThroughTheProfilesKeepsTheCustomSetAndWarnsOnceForNative) {
    LauncherSession launcher(
        "present_effect = \"cas\"\r\nanisotropic_override = 4\r\n"
        "draw_resolution_scale_threshold = 0\r\nswap_post_effect = \"fxaa\"\r\n");
    ASSERT_TRUE(launcher.window());
    SetForegroundWindow(launcher.window());
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));
    go_to_page(launcher, kPageGraphics);
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdProfile)));
    ASSERT_EQ(ComboSelection(launcher.control(kIdProfile)), 4) << "Custom";
    const std::vector<int> custom = graphics_positions(launcher);

    for (const auto& [key, position] : {std::pair{VK_UP, 3}, {VK_UP, 2}, {VK_DOWN, 3}, {VK_DOWN, 4}}) {
        SCOPED_TRACE(position);
        press_in_list(launcher, kIdProfile, static_cast<WORD>(key));
        EXPECT_EQ(ComboSelection(launcher.control(kIdProfile)), position);
        if (position != 4) {
            EXPECT_NE(graphics_positions(launcher), custom) << "the profile's values show";
        }
        EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300)) << "no warning on the way";
    }
    EXPECT_EQ(graphics_positions(launcher), custom) << "Custom brings the set back";

    press_in_list(launcher, kIdProfile, VK_UP);  // Native, and then on to the next control
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300));
    PressKey(VK_TAB);
    const std::string warning = answer_box(launcher, "Native Performance Option");
    EXPECT_TRUE(warning.starts_with("Native performance settings will be written")) << warning;
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 500)) << "once";
    EXPECT_EQ(ComboSelection(launcher.control(kIdProfile)), 3);
}

// Picked in the open list (F4, Up, Enter), Native is the choice when the
// list closes: the warning comes then, once, with the focus still on the list.
TEST(LauncherKeyboard, NativePickedInTheOpenListWarnsOnceWhenTheListCloses) {
    LauncherSession launcher("present_effect = \"cas\"\r\n");
    ASSERT_TRUE(launcher.window());
    SetForegroundWindow(launcher.window());
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));
    go_to_page(launcher, kPageGraphics);
    PressKey(VK_TAB);
    HWND profile = launcher.control(kIdProfile);
    ASSERT_TRUE(WaitForFocus(launcher.window(), profile));
    ASSERT_EQ(ComboSelection(profile), 4) << "Custom";

    PressKey(VK_F4);
    PressKey(VK_UP);
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300)) << "not while the list is open";
    PressKey(VK_RETURN);
    const std::string warning = answer_box(launcher, "Native Performance Option");
    EXPECT_TRUE(warning.starts_with("Native performance settings will be written")) << warning;
    EXPECT_EQ(ComboSelection(profile), 3);
    ASSERT_TRUE(WaitForFocus(launcher.window(), profile));
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 500)) << "once";
}
