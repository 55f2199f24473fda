#include "launcher/ui/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, TheWindowLiesInsideTheWorkArea) {
    const struct {
        const char* what;
        int width, height;
        ScreenRect work;
        ScreenRect expected;
    } cases[] = {
        {"fits: centred", 620, 700, {0, 0, 1920, 1040}, {650, 170, 1270, 870}},
        {"200% on 1080p with a taskbar below", 1240, 1400, {0, 0, 1920, 1040}, {340, 0, 1580, 1040}},
        {"a taskbar on top", 1085, 1225, {0, 48, 1920, 1080}, {417, 48, 1502, 1080}},
        {"a second monitor left of the primary", 620, 700, {-1280, 0, 0, 984}, {-950, 142, -330, 842}},
        {"wider and taller than the work area", 3000, 2000, {100, 50, 1380, 1074}, {100, 50, 1380, 1074}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(place_in_work_area(c.width, c.height, c.work), c.expected) << c.what;
    }
}
