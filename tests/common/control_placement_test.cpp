#include "common/control_placement.h"
#include "common/dpi_scale.h"

#include <gtest/gtest.h>

TEST(DpiScale, RoundsToTheNearestPixelWithHalvesAwayFromZero) {
    const struct {
        int pixels;
        unsigned dpi;
        int expected;
    } cases[] = {
        {640, 96, 640},
        {640, 120, 800},
        {620, 144, 930},
        {13, 144, 20},
        {15, 144, 23},
        {14, 120, 18},
        {1, 144, 2},
        {0, 192, 0},
        {3, 72, 2},
        {2, 72, 2},
        // Font heights are negative: they scale as their sizes do.
        {-13, 144, -20},
        {-13, 120, -16},
        {-18, 144, -27},
        {-2, 72, -2},
        // The product of a size and a DPI may exceed an int.
        {30000000, 192, 60000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaleForDpi(c.pixels, c.dpi), c.expected) << c.pixels << " at " << c.dpi << " DPI";
    }
}

TEST(ControlPlacement, EachEdgeAndSizeIsScaledOnItsOwn) {
    const struct {
        PixelRect place96;
        unsigned dpi;
        PixelRect expected;
    } cases[] = {
        {{20, 15, 580, 26}, 96, {20, 15, 580, 26}},
        {{20, 15, 580, 26}, 144, {30, 23, 870, 39}},
        {{20, 292, 600, 232}, 120, {25, 365, 750, 290}},
        // Scaled as right edges, these two would come out 2 and 1 pixels wide.
        {{0, 0, 1, 1}, 144, {0, 0, 2, 2}},
        {{1, 1, 1, 1}, 144, {2, 2, 2, 2}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ScaledPlace(c.place96, c.dpi), c.expected)
            << c.place96.x << "," << c.place96.y << " " << c.place96.width << "x" << c.place96.height << " at " << c.dpi
            << " DPI";
    }
}

TEST(ControlPlacement, TheWindowLiesInsideTheWorkArea) {
    const struct {
        const char* what;
        int width, height;
        PixelRect work;
        PixelRect expected;
    } cases[] = {
        {"fits: centred", 620, 700, {0, 0, 1920, 1040}, {650, 170, 620, 700}},
        {"200% on 1080p with a taskbar below", 1240, 1400, {0, 0, 1920, 1040}, {340, 0, 1240, 1040}},
        {"a taskbar on top", 1085, 1225, {0, 48, 1920, 1032}, {417, 48, 1085, 1032}},
        {"a second monitor left of the primary", 620, 700, {-1280, 0, 1280, 984}, {-950, 142, 620, 700}},
        {"wider and taller than the work area", 3000, 2000, {100, 50, 1280, 1024}, {100, 50, 1280, 1024}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CentredInWorkArea(c.width, c.height, c.work), c.expected) << c.what;
    }
}
