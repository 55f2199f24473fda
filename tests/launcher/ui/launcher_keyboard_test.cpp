// Keys pressed as on a keyboard: this program runs in a Wine session of its
// own, so that the presses reach no other test's window.
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

int shown_page(const LauncherSession& launcher) {
    return static_cast<int>(SendMessageA(launcher.control(kIdTabs), TCM_GETCURSEL, 0, 0));
}

std::vector<HWND> controls_of(const LauncherSession& launcher, std::initializer_list<int> ids) {
    std::vector<HWND> controls;
    for (int id : ids) controls.push_back(launcher.control(id));
    return controls;
}

// The action buttons below the pages and then the tabs, which close every round.
std::vector<HWND> after_the_page(const LauncherSession& launcher) {
    return controls_of(launcher, {kIdPlay, kIdSaveSettings, kIdResetDefaults, kIdOpenLogs, kIdOpenSaves,
                                  kIdInstallDlc, kIdCheckForUpdates, kIdTabs});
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
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(shown_page(launcher), kPageKeyboard);
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdMonitor)));
    ASSERT_TRUE(IsChecked(launcher.control(kIdKeyboardEnable)));  // the fields are enabled
    std::vector<HWND> keyboard = controls_of(launcher, {kIdKeyboardEnable, kIdLayoutPreset});
    for (int row = 0; row < kKeyBindingCount; ++row) keyboard.push_back(launcher.control(kIdFirstKeyField + row));
    keyboard.push_back(launcher.control(kIdResetClassicKeys));
    keyboard.push_back(launcher.control(kIdClearAllKeys));
    expect_tab_round(launcher, keyboard);

    PressCtrlKey(VK_TAB);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(shown_page(launcher), kPageGraphics);
    std::vector<HWND> graphics = controls_of(launcher, {kIdProfile, kIdInternalResolution, kIdPostProcessing, kIdMsaa,
                                                        kIdReadbackResolve, kIdAnisotropic, kIdUpscaleThreshold,
                                                        kIdPresentFsr});
    // FSR Quality is greyed out unless an FSR mode is chosen, and Tab passes over it then.
    if (IsWindowEnabled(launcher.control(kIdFsrQuality))) graphics.push_back(launcher.control(kIdFsrQuality));
    expect_tab_round(launcher, graphics);

    PressCtrlKey(VK_TAB);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(shown_page(launcher), kPageAchievements);
    expect_tab_round(launcher, controls_of(launcher, {kIdAchievementsList}));

    // Round the end and back again.
    PressCtrlKey(VK_TAB);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(shown_page(launcher), kPageDisplay);
    PressCtrlKey(VK_TAB, true);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(shown_page(launcher), kPageAchievements);
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdAchievementsList)));
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdMonitor)));
    PressCtrlKey(VK_TAB, true);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(shown_page(launcher), kPageGraphics);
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
    } places[] = {{kPageDisplay, 0, kIdTabs}, {kPageDisplay, 1, kIdMonitor}, {kPageDisplay, 8, kIdAdvancedToggle},
                  {kPageKeyboard, 3, kIdFirstKeyField}, {kPageKeyboard, 22, kIdClearAllKeys},
                  {kPageAchievements, 1, kIdAchievementsList}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.id);
        // Ctrl+Tab at least once: it also puts the focus on the tabs.
        do {
            PressCtrlKey(VK_TAB);
            ASSERT_TRUE(WaitUntilIdle(launcher.window()));
        } while (shown_page(launcher) != place.page);
        ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));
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
    do {
        PressCtrlKey(VK_TAB);
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    } while (shown_page(launcher) != kPageDisplay);
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));
    for (int i = 0; i < 11; ++i) PressKey(VK_TAB);
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdResetDefaults)));
    PressKey(VK_RETURN);
    answer_box(launcher, "Reset to Installed Defaults", IDNO);
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 1000));
    EXPECT_EQ(launcher.wait_for_exit(300), STILL_ACTIVE);
}
