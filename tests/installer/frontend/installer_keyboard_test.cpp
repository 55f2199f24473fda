// Keys pressed as on a keyboard: this program runs in a Wine session of its
// own, so that the presses reach no other test's window.
#include "installer/frontend/installer_window_win32.h"
#include "tests/installer/frontend/installer_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

TEST(InstallerWindow, KeyboardMovesThroughTheControlsEnterStartsAndEscapeKeepsTheWindow) {
    ScratchInstaller installer;
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());
    SetForegroundWindow(session.window());
    ASSERT_EQ(FocusedControl(session.window()), session.control(IDC_ISO_PATH));
    const auto stillOpen = [&session] {
        return WaitUntilIdle(session.window()) &&
               WaitForSingleObject(session.process(), 1000) == static_cast<DWORD>(WAIT_TIMEOUT) &&
               IsWindowVisible(session.window());
    };
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(stillOpen());

    // Reading order; Cancel is disabled, so Tab passes over it.
    const HWND order[] = {session.control(IDC_BROWSE_ISO),
                          session.control(IDC_DEST_PATH),
                          session.control(IDC_BROWSE_DEST),
                          session.logBox(),
                          session.launchBox(),
                          session.control(IDC_START),
                          session.control(IDC_COPY_DIAGNOSTICS),
                          session.control(IDC_ISO_PATH)};
    for (HWND expected : order) {
        PressKey(VK_TAB);
        EXPECT_TRUE(WaitForFocus(session.window(), expected)) << WindowTextOf(expected);
        if (expected == session.logBox()) {
            // A multi-line box left to itself would close the window on Escape.
            PressKey(VK_ESCAPE);
            EXPECT_TRUE(stillOpen());
        }
    }
    PressKey(VK_TAB, true);
    EXPECT_TRUE(WaitForFocus(session.window(), session.control(IDC_COPY_DIAGNOSTICS)));

    // Enter on a focused button presses that button.
    PressKey(VK_RETURN);
    HWND copied = WaitForMessageBox(session.processId());
    ASSERT_TRUE(copied);
    EXPECT_EQ(WindowTextOf(copied), "Diagnostics");
    session.Answer(copied, IDOK);
    EXPECT_TRUE(WaitForFocus(session.window(), session.control(IDC_COPY_DIAGNOSTICS)));
    PressKey(VK_TAB);
    EXPECT_TRUE(WaitForFocus(session.window(), session.control(IDC_ISO_PATH)));

    // Enter in the ISO box presses Start, which asks for the ISO; the focus then comes back.
    PressKey(VK_RETURN);
    HWND box = WaitForMessageBox(session.processId());
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "ISO Required");
    session.Answer(box, IDOK);
    EXPECT_TRUE(WaitForFocus(session.window(), session.control(IDC_ISO_PATH)));
}
