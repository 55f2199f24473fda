// The window at other DPI settings. Part of the program with a Wine session
// of its own: one test changes the prefix's DPI.
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>
#include <string>

namespace {

struct Child {
    RECT rect;  // in the window's client coordinates
    std::string cls;
};

using Children = std::vector<std::pair<HWND, Child>>;

// The window's own controls in their order, which is the same in every run.
Children window_children(HWND window) {
    Children children;
    for (HWND hwnd = GetWindow(window, GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        Child child{};
        GetWindowRect(hwnd, &child.rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&child.rect), 2);
        char cls[64] = {};
        GetClassNameA(hwnd, cls, sizeof cls);
        child.cls = cls;
        children.emplace_back(hwnd, child);
    }
    return children;
}

SIZE window_size(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// Each control at `scale` (in percent) of where it was at 96 DPI, within a
// pixel of rounding either way. A list's height follows its font, and the
// achievements list is cut to whole rows: those heights are only near the scale.
void expect_scaled(const Children& at96, const Children& now, int scale) {
    ASSERT_EQ(now.size(), at96.size());
    for (size_t i = 0; i < at96.size(); ++i) {
        const HWND hwnd = now[i].first;
        const Child& before = at96[i].second;
        const Child& after = now[i].second;
        ASSERT_EQ(after.cls, before.cls);
        SCOPED_TRACE(before.cls + " " + std::to_string(GetDlgCtrlID(hwnd)) + " " + WindowTextOf(hwnd));
        const auto close_to = [scale](LONG was, LONG is, LONG slack) {
            return std::labs(is - was * scale / 100) <= slack;
        };
        EXPECT_TRUE(close_to(before.rect.left, after.rect.left, 1)) << before.rect.left << " -> " << after.rect.left;
        EXPECT_TRUE(close_to(before.rect.top, after.rect.top, 1)) << before.rect.top << " -> " << after.rect.top;
        const LONG width = before.rect.right - before.rect.left;
        const LONG height = before.rect.bottom - before.rect.top;
        EXPECT_TRUE(close_to(width, after.rect.right - after.rect.left, 2))
            << width << " -> " << after.rect.right - after.rect.left;
        const bool font_sized = before.cls == "ComboBox" || GetDlgCtrlID(hwnd) == kIdAchievementsList;
        EXPECT_TRUE(close_to(height, after.rect.bottom - after.rect.top, font_sized ? height * scale / 100 / 5 : 2))
            << height << " -> " << after.rect.bottom - after.rect.top;
    }
}

// Sets the prefix's DPI for programs started from now on; back to 96 when it goes.
class PrefixDpi {
public:
    explicit PrefixDpi(DWORD dpi) { set(dpi); }
    ~PrefixDpi() { set(96); }

private:
    static void set(DWORD dpi) {
        RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels", REG_DWORD, &dpi, sizeof dpi);
    }
};

}  // namespace

TEST(LauncherDpi, AMoveToAnotherDpiScalesEveryControlAndBackAgain) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    const Children at96 = window_children(launcher.window());
    ASSERT_GT(at96.size(), 80u);
    EXPECT_EQ(window_size(launcher.window()).cx, 620);
    EXPECT_EQ(window_size(launcher.window()).cy, 700);

    // The test screen is 1920x1080: the window must fit on it.
    RECT suggested{100, 10, 100 + 930, 10 + 1050};
    ASSERT_TRUE(SendDpiChanged(launcher.window(), 144, suggested));
    EXPECT_EQ(window_size(launcher.window()).cx, 930);
    EXPECT_EQ(window_size(launcher.window()).cy, 1050);
    expect_scaled(at96, window_children(launcher.window()), 150);

    suggested = {100, 50, 100 + 620, 50 + 700};
    ASSERT_TRUE(SendDpiChanged(launcher.window(), 96, suggested));
    const Children back = window_children(launcher.window());
    ASSERT_EQ(back.size(), at96.size());
    for (size_t i = 0; i < at96.size(); ++i) {
        SCOPED_TRACE(GetDlgCtrlID(at96[i].first));
        EXPECT_TRUE(EqualRect(&back[i].second.rect, &at96[i].second.rect));
    }
}

TEST(LauncherDpi, StartedAt120DpiTheWindowAndEveryControlAreAQuarterLarger) {
    Children at96;
    {
        LauncherSession launcher;
        ASSERT_TRUE(launcher.window());
        at96 = window_children(launcher.window());
    }
    const PrefixDpi dpi(120);
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(window_size(launcher.window()).cx, 775);
    EXPECT_EQ(window_size(launcher.window()).cy, 875);
    expect_scaled(at96, window_children(launcher.window()), 125);
}
