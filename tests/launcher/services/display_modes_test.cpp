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
        {"a monitor away from the dock, its mode not connected either",
         {3, "2560x1080", 75},
         "1: 1920x1080@60,144 | 3?: 2560x1080@75?"},
        {"an absent monitor without a mode", {2, "", 0}, "1: 1920x1080@60,144 | 2?:"},
        {"an absent monitor, its mode text unreadable", {2, "2560 x 1080", 75}, "1: 1920x1080@60,144 | 2?:"},
        {"an absent monitor at the hardware's default rate",
         {2, "2560x1080", 1},
         "1: 1920x1080@60,144 | 2?: 2560x1080@?"},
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
}

namespace {

// A monitor as Wine reports one: its modes at 0 Hz, the hardware's default.
std::vector<MonitorInfo> monitor_without_rates() {
    RawDisplayDevice device;
    device.current = RawDisplayMode{1920, 1080, 32, 0};
    device.modes = {{1920, 1080, 32, 0}};
    return {monitor_from_device(device, 0)};
}

const DisplayMode& mode_of(const std::vector<MonitorInfo>& monitors, size_t monitor, int32_t width, int32_t height) {
    const std::vector<DisplayMode>& modes = monitors.at(monitor).modes;
    return modes.at(static_cast<size_t>(mode_position(modes, width, height)));
}

}  // namespace

// What "Refresh Rate:" lists for a mode and the file's rate. A mode the
// system gives no rate for lists one item that keeps the file's, or
// "Default" (0), never none; only what is absent today is not connected.
TEST(DisplayLists, TheRatesListedForAModeAndAStoredRate) {
    std::vector<MonitorInfo> lacking = docked_monitor();
    add_stored_display_choice(lacking, {1, "1920x1080", 165});
    std::vector<MonitorInfo> away = docked_monitor();
    add_stored_display_choice(away, {3, "2560x1080", 75});
    std::vector<MonitorInfo> away_at_default = docked_monitor();
    add_stored_display_choice(away_at_default, {3, "2560x1080", 0});
    std::vector<MonitorInfo> unknown = monitor_without_rates();
    add_stored_display_choice(unknown, {1, "1920x1080", 144});
    const std::vector<MonitorInfo> docked = docked_monitor();
    const std::vector<MonitorInfo> no_rates = monitor_without_rates();
    const struct {
        const char* what;
        const DisplayMode& mode;
        int32_t stored;
        std::vector<RefreshItem> items;
    } cases[] = {
        {"the mode's own rates", mode_of(docked, 0, 1920, 1080), 60, {{60, true}, {144, true}}},
        {"a stored rate the mode lacks comes last",
         mode_of(lacking, 0, 1920, 1080),
         165,
         {{60, true}, {144, true}, {165, false}}},
        {"an absent monitor's mode and rate", mode_of(away, 1, 2560, 1080), 75, {{75, false}}},
        {"an absent monitor's mode at the default rate", mode_of(away_at_default, 1, 2560, 1080), 0, {{0, false}}},
        {"no rate known: the stored one, not marked", mode_of(unknown, 0, 1920, 1080), 144, {{144, true}}},
        {"no rate known, none stored: Default", mode_of(no_rates, 0, 1920, 1080), 0, {{0, true}}},
        {"no rate known, 1 stored: Default", mode_of(no_rates, 0, 1920, 1080), 1, {{0, true}}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed_refresh_rates(c.mode, c.stored), c.items) << c.what;
}

// Stepping through the lists and back finds each monitor's kept mode and
// each mode's kept rate again, while the monitor lists them; otherwise the
// monitor's current mode and rate.
TEST(DisplayLists, KeptChoicesComeBackBeforeTheCurrentMode) {
    const MonitorInfo monitor = docked_monitor()[0];
    const int full_hd = mode_position(monitor.modes, 1920, 1080);
    const int hd = mode_position(monitor.modes, 1280, 720);
    const DisplayMode& full_hd_mode = monitor.modes[static_cast<size_t>(full_hd)];
    const std::vector<RefreshItem> full_hd_rates = listed_refresh_rates(full_hd_mode, 0);
    const struct {
        const char* what;
        KeptDisplayChoices kept;
        int mode;
        int rate;  // among 1920x1080's 60 and 144 Hz
    } cases[] = {
        {"nothing kept: the current mode and rate", {}, full_hd, 0},
        {"a kept mode", {{{1, {1280, 720}}}, {}}, hd, 0},
        {"another monitor's kept mode", {{{2, {1280, 720}}}, {}}, full_hd, 0},
        {"a kept mode the monitor no longer lists", {{{1, {3440, 1440}}}, {}}, full_hd, 0},
        {"a kept rate of the mode", {{}, {{{1, 1920, 1080}, 144}}}, full_hd, 1},
        {"a kept rate of another mode", {{}, {{{1, 1280, 720}, 144}}}, full_hd, 0},
        {"a kept rate the mode does not list", {{}, {{{1, 1920, 1080}, 165}}}, full_hd, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(chosen_mode_position(monitor, c.kept), c.mode) << c.what;
        EXPECT_EQ(chosen_rate_position(monitor, full_hd_mode, full_hd_rates, c.kept), c.rate) << c.what;
    }

    // A stored rate the mode lacks is never the current one, even at that rate.
    std::vector<MonitorInfo> lacking = docked_monitor();
    lacking[0].currentRefresh = 165;
    add_stored_display_choice(lacking, {1, "1920x1080", 165});
    const DisplayMode& mode = mode_of(lacking, 0, 1920, 1080);
    EXPECT_EQ(chosen_rate_position(lacking[0], mode, listed_refresh_rates(mode, 165), {}), 0);
    // Without a readable current mode: the first.
    MonitorInfo unreadable = monitor;
    unreadable.currentWidth = unreadable.currentHeight = 0;
    EXPECT_EQ(chosen_mode_position(unreadable, {}), 0);
}
