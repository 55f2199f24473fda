#include "launcher/services/display_modes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// "1280x720@60,144" per mode, to compare whole lists at a glance.
std::string describe(const std::vector<DisplayMode>& modes) {
    std::string text;
    for (const DisplayMode& mode : modes) {
        if (!text.empty()) text += ' ';
        text += std::to_string(mode.width) + "x" + std::to_string(mode.height) + "@";
        for (size_t i = 0; i < mode.refreshRates.size(); ++i) {
            if (i) text += ',';
            text += std::to_string(mode.refreshRates[i]);
        }
    }
    return text;
}

const std::string kStandardAt60 =
    "1280x720@60 1600x900@60 1920x1080@60 2560x1440@60 3200x1800@60 3840x2160@60 5120x2880@60";

}  // namespace

TEST(OfferedDisplayModes, MonitorWithTwoNativeSizesAt144Hz) {
    const std::vector<RawDisplayMode> raw = {
        {1920, 1080, 32, 144},
        {1280, 1024, 32, 60},
        {1920, 1080, 32, 60},
    };
    EXPECT_EQ(describe(offered_display_modes(raw, 144)),
              "1280x720@144 1280x1024@60 1600x900@144 1920x1080@60,144 2560x1440@144 3200x1800@144 "
              "3840x2160@144 5120x2880@144");
}

TEST(OfferedDisplayModes, FiltersBitDepthsSizesAndRepeatedRates) {
    struct Case {
        const char* what;
        std::vector<RawDisplayMode> raw;
        int32_t currentRefresh;
        std::string expected;
    };
    const Case cases[] = {
        {"no modes, unknown current rate", {}, 0, kStandardAt60},
        {"negative current rate", {}, -1, kStandardAt60},
        {"16-bit and 8-bit modes at allowed sizes",
         {{1366, 768, 16, 60}, {1366, 768, 8, 60}, {1920, 1080, 16, 75}},
         0,
         kStandardAt60},
        {"too large a native mode",
         {{7680, 4320, 32, 60}, {5120, 2881, 32, 60}, {5121, 2880, 32, 60}},
         0,
         kStandardAt60},
        {"too small a native mode", {{639, 480, 32, 60}, {640, 479, 32, 60}, {320, 240, 32, 60}}, 0, kStandardAt60},
        {"smallest and largest allowed sizes",
         {{640, 480, 32, 60}, {5120, 2880, 32, 30}},
         0,
         "640x480@60 1280x720@60 1600x900@60 1920x1080@60 2560x1440@60 3200x1800@60 3840x2160@60 "
         "5120x2880@30"},
        {"0 and 1 Hz are the hardware's default, not rates",
         {{1920, 1080, 32, 0}, {1920, 1080, 32, 1}, {1920, 1200, 32, 1}, {1920, 1200, 32, 60}},
         60,
         "1280x720@60 1600x900@60 1920x1080@ 1920x1200@60 2560x1440@60 3200x1800@60 3840x2160@60 5120x2880@60"},
        {"a rate reported twice is listed once, rates ascending",
         {{1920, 1080, 32, 75}, {1920, 1080, 32, 60}, {1920, 1080, 32, 75}, {1920, 1080, 16, 120}},
         60,
         "1280x720@60 1600x900@60 1920x1080@60,75 2560x1440@60 3200x1800@60 3840x2160@60 5120x2880@60"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(describe(offered_display_modes(c.raw, c.currentRefresh)), c.expected) << c.what;
    }
}

TEST(OfferedDisplayModes, EqualPixelCountsSortByWidthThenHeight) {
    // 1600x1200 and 1920x1000 both have 1920000 pixels; 1200x1600 (portrait) too.
    const std::vector<RawDisplayMode> raw = {
        {1920, 1000, 32, 60},
        {1600, 1200, 32, 60},
        {1200, 1600, 32, 60},
    };
    const std::vector<DisplayMode> modes = offered_display_modes(raw, 60);
    ASSERT_EQ(modes.size(), 10u);
    EXPECT_EQ(describe({modes[2], modes[3], modes[4], modes[5]}),
              "1200x1600@60 1600x1200@60 1920x1000@60 1920x1080@60");
}

TEST(MonitorFromDevice, CarriesNumberPrimaryFlagAndCurrentMode) {
    RawDisplayDevice device;
    device.deviceName = "\\\\.\\DISPLAY3";
    device.deviceString = "Some Adapter";
    device.stateFlags = 0x1 | 0x4;
    device.current = RawDisplayMode{2560, 1440, 32, 165};
    device.modes = {{2560, 1440, 32, 165}, {2560, 1440, 32, 60}};

    // The third device enumerated is number 3 even when the second one was
    // left out for not being attached.
    const MonitorInfo monitor = monitor_from_device(device, 2);
    EXPECT_EQ(monitor.deviceName, "\\\\.\\DISPLAY3");
    EXPECT_EQ(monitor.deviceString, "Some Adapter");
    EXPECT_EQ(monitor.number, 3);
    EXPECT_TRUE(monitor.primary);
    EXPECT_EQ(monitor.currentWidth, 2560);
    EXPECT_EQ(monitor.currentHeight, 1440);
    EXPECT_EQ(monitor.currentRefresh, 165);
    EXPECT_EQ(describe(monitor.modes),
              "1280x720@165 1600x900@165 1920x1080@165 2560x1440@60,165 3200x1800@165 3840x2160@165 "
              "5120x2880@165");
}

TEST(MonitorFromDevice, ACurrentRateOf0Or1IsUnknown) {
    for (const uint32_t reported : {0u, 1u}) {
        RawDisplayDevice device;
        device.current = RawDisplayMode{1920, 1080, 32, reported};
        const MonitorInfo monitor = monitor_from_device(device, 0);
        EXPECT_EQ(monitor.currentRefresh, 0) << reported;
        EXPECT_EQ(describe(monitor.modes), kStandardAt60) << reported;
    }
}

TEST(MonitorFromDevice, UnreadableCurrentModeLeavesZerosAndOffers60Hz) {
    RawDisplayDevice device;
    device.stateFlags = 0x1;
    const MonitorInfo monitor = monitor_from_device(device, 0);
    EXPECT_EQ(monitor.number, 1);
    EXPECT_FALSE(monitor.primary);
    EXPECT_EQ(monitor.currentWidth, 0);
    EXPECT_EQ(monitor.currentHeight, 0);
    EXPECT_EQ(monitor.currentRefresh, 0);
    EXPECT_EQ(describe(monitor.modes), kStandardAt60);
}

namespace {

// One monitor, number 1, with 1920x1080 at 60 and 144 Hz and the standard sizes.
std::vector<MonitorInfo> docked_monitor() {
    RawDisplayDevice device;
    device.deviceName = "\\\\.\\DISPLAY1";
    device.current = RawDisplayMode{1920, 1080, 32, 60};
    device.modes = {{1920, 1080, 32, 60}, {1920, 1080, 32, 144}};
    return {monitor_from_device(device, 0)};
}

// "number:" and the modes, a not-connected monitor or mode marked with "?",
// a not-connected rate after "+".
std::string describe(const std::vector<MonitorInfo>& monitors) {
    std::string text;
    for (const MonitorInfo& monitor : monitors) {
        if (!text.empty()) text += " | ";
        text += std::to_string(monitor.number) + (monitor.connected ? ":" : "?:");
        for (const DisplayMode& mode : monitor.modes) {
            if (mode.connected && !mode.notConnectedRate && mode.refreshRates == std::vector<int32_t>{60}) continue;
            text += " " + describe({mode}) + (mode.connected ? "" : "?");
            if (mode.notConnectedRate) text += "+" + std::to_string(mode.notConnectedRate);
        }
    }
    return text;
}

}  // namespace

TEST(StoredDisplayChoice, WhatTheSystemLacksTodayJoinsTheListsAsNotConnected) {
    const struct {
        const char* what;
        StoredDisplayChoice stored;
        std::string expected;  // the modes at only 60 Hz left out
    } cases[] = {
        {"all offered", {1, "1920x1080", 144}, "1: 1920x1080@60,144"},
        {"no monitor stored", {0, "2560x1080", 75}, "1: 1920x1080@60,144"},
        {"a monitor away from the dock", {3, "2560x1080", 75}, "1: 1920x1080@60,144 | 3?: 2560x1080@75"},
        {"an absent monitor without a mode", {2, "", 0}, "1: 1920x1080@60,144 | 2?:"},
        {"an absent monitor, its mode text unreadable", {2, "2560 x 1080", 75}, "1: 1920x1080@60,144 | 2?:"},
        {"an absent monitor at the hardware's default rate", {2, "2560x1080", 1}, "1: 1920x1080@60,144 | 2?: 2560x1080@"},
        {"a mode the monitor lacks", {1, "3440x1440", 100}, "1: 1920x1080@60,144 3440x1440@100?"},
        {"a rate the mode lacks", {1, "1920x1080", 165}, "1: 1920x1080@60,144+165"},
        {"a rate of 0 or 1 is none", {1, "1920x1080", 1}, "1: 1920x1080@60,144"},
        {"a standard size's missing rate", {1, "1280x720", 144}, "1: 1280x720@60+144 1920x1080@60,144"},
    };
    for (const auto& c : cases) {
        std::vector<MonitorInfo> monitors = docked_monitor();
        add_stored_display_choice(monitors, c.stored);
        EXPECT_EQ(describe(monitors), c.expected) << c.what;
    }
}

TEST(StoredDisplayChoice, ALaterCallReplacesWhatAnEarlierOneAdded) {
    std::vector<MonitorInfo> monitors = docked_monitor();
    add_stored_display_choice(monitors, {3, "2560x1080", 75});
    add_stored_display_choice(monitors, {1, "3440x1440", 100});
    add_stored_display_choice(monitors, {1, "1920x1080", 165});
    EXPECT_EQ(describe(monitors), "1: 1920x1080@60,144+165");
    add_stored_display_choice(monitors, {});
    EXPECT_EQ(describe(monitors), describe(docked_monitor()));
}

TEST(DisplayModeText, OnlyTheTextTheSettingsStoreReadsBack) {
    EXPECT_EQ(mode_text(1920, 1080), "1920x1080");
    const struct {
        const char* text;
        std::optional<std::pair<int32_t, int32_t>> size;
    } cases[] = {
        {"1920x1080", std::pair{1920, 1080}},
        {"640x480", std::pair{640, 480}},
        {"", std::nullopt},
        {"1920", std::nullopt},
        {"1920 x 1080", std::nullopt},
        {"1920X1080", std::nullopt},
        {"01920x1080", std::nullopt},
        {"+1920x1080", std::nullopt},
        {"1920x1080x", std::nullopt},
        {"0x1080", std::nullopt},
        {"-1920x1080", std::nullopt},
        {"99999999999x1080", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_mode_text(c.text), c.size) << c.text;
}

TEST(DisplayLists, PositionsOfAStoredMonitorModeAndTheListedRates) {
    std::vector<MonitorInfo> monitors = docked_monitor();
    add_stored_display_choice(monitors, {4, "2560x1080", 75});
    monitors.push_back(monitors[0]);  // a second entry of number 1: the first counts
    EXPECT_EQ(monitor_position(monitors, 1), 0);
    EXPECT_EQ(monitor_position(monitors, 4), 1);
    EXPECT_EQ(monitor_position(monitors, 2), 0);
    EXPECT_EQ(monitor_position(monitors, 0), 0);
    EXPECT_EQ(monitor_position(monitors, -4), 0);
    EXPECT_EQ(monitor_position({}, 1), 0);

    const std::vector<DisplayMode>& modes = monitors[0].modes;
    const int full_hd = mode_position(modes, 1920, 1080);
    ASSERT_GE(full_hd, 0);
    EXPECT_EQ(modes[static_cast<size_t>(full_hd)].width, 1920);
    EXPECT_EQ(modes[static_cast<size_t>(full_hd)].height, 1080);
    EXPECT_EQ(mode_position(modes, 1080, 1920), -1);
    EXPECT_EQ(mode_position(modes, 0, 0), -1);
    EXPECT_EQ(mode_position(monitors[1].modes, 2560, 1080), 0);

    // A stored rate the mode lacks today comes after the mode's own.
    std::vector<MonitorInfo> stored = docked_monitor();
    add_stored_display_choice(stored, {1, "1920x1080", 165});
    const DisplayMode& mode = stored[0].modes[static_cast<size_t>(mode_position(stored[0].modes, 1920, 1080))];
    EXPECT_EQ(listed_refresh_rates(mode), (std::vector<int32_t>{60, 144, 165}));
    EXPECT_EQ(listed_refresh_rates(modes[static_cast<size_t>(full_hd)]), (std::vector<int32_t>{60, 144}));
    EXPECT_EQ(listed_refresh_rates(DisplayMode{}), std::vector<int32_t>{});
}
