#include "tests/support/dpi_test_support.h"

#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string Described(size_t index, const PlacedChild& child) {
    return "control " + std::to_string(index) + " (" + child.windowClass + " " +
           std::to_string(GetDlgCtrlID(child.hwnd)) + " \"" + WindowTextOf(child.hwnd) + "\")";
}

void SetPrefixDpi(DWORD dpi) {
    RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels", REG_DWORD, &dpi, sizeof dpi);
}

}  // namespace

std::vector<PlacedChild> ChildPlaces(HWND window) {
    std::vector<PlacedChild> children;
    for (HWND hwnd = GetWindow(window, GW_CHILD); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT)) {
        PlacedChild child{hwnd, {}, {}};
        GetWindowRect(hwnd, &child.rect);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&child.rect), 2);
        char windowClass[64] = {};
        GetClassNameA(hwnd, windowClass, sizeof windowClass);
        child.windowClass = windowClass;
        children.push_back(child);
    }
    return children;
}

SIZE WindowSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void ExpectScaled(const std::vector<PlacedChild>& at96, const std::vector<PlacedChild>& now, int scale,
                  const std::function<bool(const PlacedChild&)>& fontSized) {
    ASSERT_EQ(now.size(), at96.size());
    const auto closeTo = [scale](LONG was, LONG is, LONG slack) { return std::labs(is - was * scale / 100) <= slack; };
    for (size_t i = 0; i < at96.size(); ++i) {
        const RECT& before = at96[i].rect;
        const RECT& after = now[i].rect;
        ASSERT_EQ(now[i].windowClass, at96[i].windowClass) << "control " << i;
        SCOPED_TRACE(Described(i, now[i]));
        EXPECT_TRUE(closeTo(before.left, after.left, 1)) << before.left << " -> " << after.left;
        EXPECT_TRUE(closeTo(before.top, after.top, 1)) << before.top << " -> " << after.top;
        const LONG width = before.right - before.left;
        const LONG height = before.bottom - before.top;
        EXPECT_TRUE(closeTo(width, after.right - after.left, 2)) << width << " -> " << after.right - after.left;
        const LONG heightSlack = fontSized && fontSized(now[i]) ? height * scale / 100 / 5 : 2;
        EXPECT_TRUE(closeTo(height, after.bottom - after.top, heightSlack))
            << height << " -> " << after.bottom - after.top;
    }
}

void ExpectSamePlaces(const std::vector<PlacedChild>& before, const std::vector<PlacedChild>& now) {
    ASSERT_EQ(now.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(EqualRect(&now[i].rect, &before[i].rect)) << Described(i, now[i]);
    }
}

PrefixDpi::PrefixDpi(DWORD dpi) { SetPrefixDpi(dpi); }

PrefixDpi::~PrefixDpi() { SetPrefixDpi(96); }
