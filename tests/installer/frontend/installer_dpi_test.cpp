// The installer window at other DPI settings. Part of the program with a Wine
// session of its own: one test changes the prefix's DPI.
#include "tests/installer/frontend/installer_session.h"
#include "tests/support/dpi_test_support.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <vector>

TEST(InstallerDpi, AMoveToAnotherDpiScalesEveryControlAndBackAgain) {
    ScratchInstaller installer;
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());
    const std::vector<PlacedChild> at96 = ChildPlaces(session.window());
    ASSERT_EQ(at96.size(), 16u);
    EXPECT_EQ(WindowSize(session.window()).cx, 640);

    // The test screen is 1920x1080: the window must fit on it.
    ASSERT_TRUE(SendDpiChanged(session.window(), 144, RECT{100, 10, 100 + 960, 10 + 960}));
    EXPECT_EQ(WindowSize(session.window()).cx, 960);
    EXPECT_EQ(WindowSize(session.window()).cy, 960);
    ExpectScaled(at96, ChildPlaces(session.window()), 150);

    ASSERT_TRUE(SendDpiChanged(session.window(), 96, RECT{100, 10, 100 + 640, 10 + 640}));
    ExpectSamePlaces(at96, ChildPlaces(session.window()));
}

TEST(InstallerDpi, StartedAt120DpiTheWindowAndEveryControlAreAQuarterLarger) {
    std::vector<PlacedChild> at96;
    {
        ScratchInstaller installer;
        InstallerSession session(installer.exe, "");
        ASSERT_TRUE(session.window());
        at96 = ChildPlaces(session.window());
    }
    const PrefixDpi dpi(120);
    ScratchInstaller installer;
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());
    EXPECT_EQ(WindowSize(session.window()).cx, 800);
    EXPECT_EQ(WindowSize(session.window()).cy, 800);
    ExpectScaled(at96, ChildPlaces(session.window()), 125);
}
