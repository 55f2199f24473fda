#include "launcher/ui/window_placement.h"

#include <gtest/gtest.h>

TEST(WindowPlacement, AWindowTooLargeForTheScreenIsLaidOutAtTheLargestScaleThatFits) {
    const PixelSize window96{620, 700};
    const PixelSize frame96{16, 39};
    const struct {
        const char* what;
        unsigned dpi;
        PixelSize frame;
        PixelSize work;
        WindowScale expected;
    } cases[] = {
        {"fits at 125%: the whole window scaled", 120, {20, 47}, {1920, 1040}, {120, {775, 875}}},
        {"exactly as tall as the work area", 192, {32, 70}, {1920, 1400}, {192, {1240, 1400}}},
        // 661 client rows at 140 DPI are 964, with the 70 of the frame 1034; at 141 they would be 1041.
        {"200% on 1080p with a taskbar below", 192, {32, 70}, {1920, 1040}, {140, {913, 1034}}},
        {"narrow rather than short", 144, {24, 55}, {800, 1200}, {123, {798, 902}}},
        {"too small even at 96 DPI", 144, {24, 55}, {800, 600}, {96, {628, 716}}},
        {"96 DPI on a small screen", 96, {16, 39}, {800, 600}, {96, {620, 700}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scale_to_fit(window96, frame96, c.dpi, c.frame, c.work), c.expected) << c.what;
    }
}

// After a move to a monitor of another DPI the window keeps the place the
// system suggests where it fits, and comes back inside the work area where
// the new size reaches past its edge.
TEST(WindowPlacement, AWindowThatReachesPastTheWorkAreaIsMovedBackInside) {
    const PixelRect work{1920, 0, 1280, 984};  // a second monitor to the right, a taskbar below
    const struct {
        const char* what;
        PixelRect place;
        PixelRect expected;
    } cases[] = {
        {"inside: unchanged", {2000, 100, 775, 875}, {2000, 100, 775, 875}},
        {"past the bottom", {2000, 300, 775, 875}, {2000, 109, 775, 875}},
        {"past the right edge", {2600, 50, 775, 875}, {2425, 50, 775, 875}},
        {"left of the monitor, on the one beside it", {1800, 50, 775, 875}, {1920, 50, 775, 875}},
        {"above the top", {2000, -40, 775, 875}, {2000, 0, 775, 875}},
        {"past two edges", {2900, 500, 775, 875}, {2425, 109, 775, 875}},
        {"taller than the work area: the title bar stays on it", {2000, 300, 775, 1000}, {2000, 0, 775, 1000}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kept_in_work_area(c.place, work), c.expected) << c.what;
    }
}
