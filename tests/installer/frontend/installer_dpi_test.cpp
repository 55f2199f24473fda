// The installer window at other DPI settings. Part of the program with a Wine
// session of its own: one test changes the prefix's DPI.
#include "tests/installer/frontend/installer_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The window's controls in their order, in client coordinates.
std::vector<RECT> ControlRects(HWND window) {
    std::vector<RECT> rects;
    for (HWND hwnd = GetWindow(window, GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&rect), 2);
        rects.push_back(rect);
    }
    return rects;
}

SIZE WindowSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Every control at `scale` percent of its place at 96 DPI, within rounding.
void ExpectScaled(const std::vector<RECT>& at96, const std::vector<RECT>& now, int scale) {
    ASSERT_EQ(now.size(), at96.size());
    for (size_t i = 0; i < at96.size(); ++i) {
        SCOPED_TRACE("control " + std::to_string(i));
        const auto closeTo = [scale](LONG was, LONG is, LONG slack) { return std::labs(is - was * scale / 100) <= slack; };
        EXPECT_TRUE(closeTo(at96[i].left, now[i].left, 1)) << at96[i].left << " -> " << now[i].left;
        EXPECT_TRUE(closeTo(at96[i].top, now[i].top, 1)) << at96[i].top << " -> " << now[i].top;
        EXPECT_TRUE(closeTo(at96[i].right - at96[i].left, now[i].right - now[i].left, 2));
        EXPECT_TRUE(closeTo(at96[i].bottom - at96[i].top, now[i].bottom - now[i].top, 2));
    }
}

// Sets the prefix's DPI for programs started from now on; back to 96 when it goes.
class PrefixDpi {
public:
    explicit PrefixDpi(DWORD dpi) { Set(dpi); }
    ~PrefixDpi() { Set(96); }

private:
    static void Set(DWORD dpi) {
        RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels", REG_DWORD, &dpi, sizeof dpi);
    }
};

}  // namespace

TEST(InstallerDpi, AMoveToAnotherDpiScalesEveryControlAndBackAgain) {
    ScratchInstaller installer;
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());
    const std::vector<RECT> at96 = ControlRects(session.window());
    ASSERT_EQ(at96.size(), 16u);
    EXPECT_EQ(WindowSize(session.window()).cx, 640);

    // The test screen is 1920x1080: the window must fit on it.
    ASSERT_TRUE(SendDpiChanged(session.window(), 144, RECT{100, 10, 100 + 960, 10 + 960}));
    EXPECT_EQ(WindowSize(session.window()).cx, 960);
    EXPECT_EQ(WindowSize(session.window()).cy, 960);
    ExpectScaled(at96, ControlRects(session.window()), 150);

    ASSERT_TRUE(SendDpiChanged(session.window(), 96, RECT{100, 10, 100 + 640, 10 + 640}));
    const std::vector<RECT> back = ControlRects(session.window());
    ASSERT_EQ(back.size(), at96.size());
    for (size_t i = 0; i < at96.size(); ++i) EXPECT_TRUE(EqualRect(&back[i], &at96[i])) << "control " << i;
}

TEST(InstallerDpi, StartedAt120DpiTheWindowAndEveryControlAreAQuarterLarger) {
    std::vector<RECT> at96;
    {
        ScratchInstaller installer;
        InstallerSession session(installer.exe, "");
        ASSERT_TRUE(session.window());
        at96 = ControlRects(session.window());
    }
    const PrefixDpi dpi(120);
    ScratchInstaller installer;
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());
    EXPECT_EQ(WindowSize(session.window()).cx, 800);
    EXPECT_EQ(WindowSize(session.window()).cy, 800);
    ExpectScaled(at96, ControlRects(session.window()), 125);
}
