// The window and the removal's question at other DPI settings. Part of the
// program with a Wine session of its own: one test changes the prefix's DPI.
#include "common/install_record.h"
#include "launcher/ui/control_ids.h"
#include "launcher/uninstall/uninstall_window.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/dpi_test_support.h"
#include "tests/support/program_window.h"
#include "tests/support/ui_driver.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A list's and a key field's height follow their font, and the achievements
// list is cut to whole rows: those heights are only near the scale.
bool font_sized(const PlacedChild& child) {
    return child.windowClass == "ComboBox" || child.windowClass == "Edit" ||
           GetDlgCtrlID(child.hwnd) == kIdAchievementsList;
}

// A page's controls exist once it has been shown: show every page and the
// advanced group once, in the order given, and come back to the Display page.
void show_every_page(const LauncherSession& launcher, std::initializer_list<int> pages) {
    SetChecked(launcher.control(kIdAdvancedToggle), true);
    SetChecked(launcher.control(kIdAdvancedToggle), false);
    for (int page : pages) SelectTab(launcher.control(kIdTabs), page);
    SelectTab(launcher.control(kIdTabs), kPageDisplay);
    WaitUntilIdle(launcher.window());
}

std::vector<PlacedChild> every_control_at_start() {
    LauncherSession launcher;
    EXPECT_TRUE(launcher.window());
    show_every_page(launcher, {kPageKeyboard, kPageGraphics, kPageAchievements});
    return ChildPlaces(launcher.window());
}

// Settings.exe --uninstall in a folder that holds a game asks before it
// removes anything; closing the question answers No and removes nothing.
class RemovalQuestion {
public:
    RemovalQuestion() {
        const std::string exe = folder_ / "Settings.exe";
        if (!CopyFileA((TestBinDir() + "\\ZelvorLauncher.exe").c_str(), exe.c_str(), FALSE)) {
            ADD_FAILURE() << "cannot copy the launcher";
            return;
        }
        WriteFileBytes(folder_ / "Korvel Velmora 2010.exe", "the game");
        // Only a folder whose record says it holds an installation is asked about.
        WriteFileBytes(folder_ / kInstallRecordName,
                       InstallRecordText({{"Korvel Velmora 2010.exe"}, {"Settings.exe"}, {kInstallRecordName}}));
        prepare_launcher_environment();
        program_.Start("\"" + exe + "\" --uninstall", folder_.path(), uninstall_window_class);
    }
    HWND window() const { return program_.window(); }
    DWORD close() { return program_.Close(); }

private:
    TempDir folder_;
    ProgramWindow program_;
};

}  // namespace

// The pages built after the move come at the new DPI, in their Tab order
// places whatever the order they are built in.
TEST(LauncherDpi, AMoveToAnotherDpiScalesEveryControlAndBackAgain) {
    const std::vector<PlacedChild> at96 = every_control_at_start();
    ASSERT_GT(at96.size(), 80u);
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(WindowSize(launcher.window()).cx, 620);
    EXPECT_EQ(WindowSize(launcher.window()).cy, 700);
    SelectTab(launcher.control(kIdTabs), kPageGraphics);

    // The test screen is 1920x1080: the window must fit on it.
    RECT suggested{100, 10, 100 + 930, 10 + 1050};
    ASSERT_TRUE(SendDpiChanged(launcher.window(), 144, suggested));
    show_every_page(launcher, {kPageAchievements, kPageKeyboard});
    EXPECT_EQ(WindowSize(launcher.window()).cx, 930);
    EXPECT_EQ(WindowSize(launcher.window()).cy, 1050);
    ExpectScaled(at96, ChildPlaces(launcher.window()), 150, font_sized);

    suggested = {100, 50, 100 + 620, 50 + 700};
    ASSERT_TRUE(SendDpiChanged(launcher.window(), 96, suggested));
    ExpectSamePlaces(at96, ChildPlaces(launcher.window()));
}

TEST(LauncherDpi, StartedAt120DpiTheWindowAndEveryControlAreAQuarterLarger) {
    const std::vector<PlacedChild> at96 = every_control_at_start();
    const PrefixDpi dpi(120);
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    show_every_page(launcher, {kPageGraphics, kPageAchievements, kPageKeyboard});
    EXPECT_EQ(WindowSize(launcher.window()).cx, 775);
    EXPECT_EQ(WindowSize(launcher.window()).cy, 875);
    ExpectScaled(at96, ChildPlaces(launcher.window()), 125, font_sized);
}

// At 200% the window at its full size (1240 x 1400) is taller than a 1080p
// screen: it is placed inside the work area, title bar on the screen, and
// laid out smaller so that every control of every page, the bottom row of
// buttons too, lies inside its client area.
TEST(LauncherDpi, At192DpiOnA1080pScreenTheWindowAndEveryControlStayOnTheScreen) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    ASSERT_LT(work.bottom - work.top, 1400) << "the test session's screen is 1920x1080";
    const PrefixDpi dpi(192);
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    RECT placed{};
    ASSERT_TRUE(GetWindowRect(launcher.window(), &placed));
    EXPECT_GE(placed.top, work.top);
    EXPECT_GE(placed.left, work.left);
    EXPECT_LE(placed.bottom, work.bottom);
    EXPECT_LE(placed.right, work.right);
    EXPECT_GT(placed.bottom - placed.top, (work.bottom - work.top) * 9 / 10) << "as tall as the work area allows";

    RECT client{};
    ASSERT_TRUE(GetClientRect(launcher.window(), &client));
    SetChecked(launcher.control(kIdAdvancedToggle), true);
    for (int page : {kPageDisplay, kPageKeyboard, kPageGraphics, kPageAchievements}) {
        SelectTab(launcher.control(kIdTabs), page);
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
        for (const PlacedChild& child : ChildPlaces(launcher.window())) {
            if (!IsWindowVisible(child.hwnd)) continue;
            EXPECT_LE(child.rect.bottom, client.bottom) << "page " << page << ", control " << GetDlgCtrlID(child.hwnd);
            EXPECT_LE(child.rect.right, client.right) << "page " << page << ", control " << GetDlgCtrlID(child.hwnd);
        }
    }
    EXPECT_TRUE(IsWindowVisible(launcher.control(kIdPlay)));
}

// The question opens where the result box after it opens: centred on the work area.
TEST(UninstallDpi, TheQuestionOpensCentredOnTheWorkArea) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    RemovalQuestion question;
    ASSERT_TRUE(question.window());
    RECT placed{};
    ASSERT_TRUE(GetWindowRect(question.window(), &placed));
    EXPECT_NEAR((placed.left + placed.right) / 2, (work.left + work.right) / 2, 1);
    EXPECT_NEAR((placed.top + placed.bottom) / 2, (work.top + work.bottom) / 2, 1);
    EXPECT_EQ(question.close(), 1602u);
}

// Moved onto a monitor of 200% whose work area is too small for the window
// at that scale: asked first (WM_GETDPISCALEDSIZE), the window names the
// size it will take, smaller than twice its own; told of the change with a
// rectangle that reaches past the work area, it takes that size and moves
// back inside.
TEST(LauncherDpi, AMoveIntoASmallerWorkAreaKeepsTheWindowInsideIt) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    ASSERT_LT(work.bottom - work.top, 1400) << "the test session's screen is 1920x1080";
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());

    SIZE size{1240, 1400};  // twice the size, as the system proposes it
    ASSERT_TRUE(SendGetDpiScaledSize(launcher.window(), 192, size));
    EXPECT_LE(size.cy, work.bottom - work.top);
    EXPECT_LE(size.cx, work.right - work.left);
    EXPECT_GT(size.cy, (work.bottom - work.top) * 9 / 10) << "as tall as the work area allows";

    // The system's rectangle keeps the place under the pointer: here it
    // reaches past the right and bottom edges.
    const RECT suggested{work.right - size.cx / 2, work.bottom - size.cy / 2, work.right - size.cx / 2 + size.cx,
                         work.bottom - size.cy / 2 + size.cy};
    ASSERT_TRUE(SendDpiChanged(launcher.window(), 192, suggested));
    RECT placed{};
    ASSERT_TRUE(GetWindowRect(launcher.window(), &placed));
    EXPECT_EQ(placed.right - placed.left, size.cx) << "the size it named";
    EXPECT_EQ(placed.bottom - placed.top, size.cy);
    EXPECT_GE(placed.left, work.left);
    EXPECT_GE(placed.top, work.top);
    EXPECT_LE(placed.right, work.right);
    EXPECT_LE(placed.bottom, work.bottom);
    RECT client{};
    ASSERT_TRUE(GetClientRect(launcher.window(), &client));
    RECT play{};
    GetWindowRect(launcher.control(kIdPlay), &play);
    MapWindowPoints(nullptr, launcher.window(), reinterpret_cast<POINT*>(&play), 2);
    EXPECT_LE(play.bottom, client.bottom) << "the buttons are laid out for the size";
}

TEST(UninstallDpi, AMoveToAnotherDpiScalesEveryControlAndBackAgain) {
    RemovalQuestion question;
    ASSERT_TRUE(question.window());
    const std::vector<PlacedChild> at96 = ChildPlaces(question.window());
    ASSERT_EQ(at96.size(), 4u);
    EXPECT_EQ(WindowSize(question.window()).cx, 600);
    EXPECT_EQ(WindowSize(question.window()).cy, 240);

    ASSERT_TRUE(SendDpiChanged(question.window(), 144, RECT{100, 10, 100 + 900, 10 + 360}));
    EXPECT_EQ(WindowSize(question.window()).cx, 900);
    EXPECT_EQ(WindowSize(question.window()).cy, 360);
    ExpectScaled(at96, ChildPlaces(question.window()), 150);

    ASSERT_TRUE(SendDpiChanged(question.window(), 96, RECT{100, 10, 100 + 600, 10 + 240}));
    ExpectSamePlaces(at96, ChildPlaces(question.window()));
    EXPECT_EQ(question.close(), 1602u) << "closed unanswered, the question keeps everything";
}

TEST(UninstallDpi, StartedAt120DpiTheWindowAndEveryControlAreAQuarterLarger) {
    std::vector<PlacedChild> at96;
    {
        RemovalQuestion question;
        ASSERT_TRUE(question.window());
        at96 = ChildPlaces(question.window());
    }
    const PrefixDpi dpi(120);
    RemovalQuestion question;
    ASSERT_TRUE(question.window());
    EXPECT_EQ(WindowSize(question.window()).cx, 750);
    EXPECT_EQ(WindowSize(question.window()).cy, 300);
    ExpectScaled(at96, ChildPlaces(question.window()), 125);
}
