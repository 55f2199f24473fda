#include "launcher/services/display_modes_win32.h"

#include <gtest/gtest.h>

#include <algorithm>

// Under Wine the values are made up; what must hold on any system is checked.
TEST(ListMonitors, ListsThePrimaryMonitorWithItsCurrentModeOffered) {
    const std::vector<MonitorInfo> monitors = ListMonitors();
    ASSERT_FALSE(monitors.empty());
    EXPECT_EQ(std::count_if(monitors.begin(), monitors.end(), [](const MonitorInfo& m) { return m.primary; }), 1);

    int32_t previousNumber = 0;
    for (const MonitorInfo& monitor : monitors) {
        EXPECT_GT(monitor.number, previousNumber) << monitor.deviceName;
        previousNumber = monitor.number;
        EXPECT_EQ(monitor.deviceName.rfind("\\\\.\\DISPLAY", 0), 0u) << monitor.deviceName;
        ASSERT_FALSE(monitor.modes.empty()) << monitor.deviceName;

        const auto current = std::find_if(monitor.modes.begin(), monitor.modes.end(), [&](const DisplayMode& m) {
            return m.width == monitor.currentWidth && m.height == monitor.currentHeight;
        });
        ASSERT_NE(current, monitor.modes.end()) << monitor.currentWidth << "x" << monitor.currentHeight;
        if (monitor.currentRefresh > 0) {
            EXPECT_NE(std::find(current->refreshRates.begin(), current->refreshRates.end(), monitor.currentRefresh),
                      current->refreshRates.end());
        }
        for (const DisplayMode& mode : monitor.modes) {
            // 0 and 1 Hz, the hardware's default, are no rates (Wine reports its modes so).
            EXPECT_TRUE(
                std::none_of(mode.refreshRates.begin(), mode.refreshRates.end(), [](int32_t r) { return r < 2; }));
            EXPECT_TRUE(std::is_sorted(mode.refreshRates.begin(), mode.refreshRates.end()));
        }
    }
}

TEST(ListAdapters, AutomaticEntryFirstThenAdaptersInDxgiOrder) {
    const std::vector<AdapterInfo> adapters = ListAdapters();
    ASSERT_GE(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].index, -1);
    EXPECT_EQ(adapters[0].name, "Automatic (let the game choose)");
    EXPECT_EQ(adapters[0].vramMb, 0u);

    // The test session has one display and one DXGI adapter.
    ASSERT_GE(adapters.size(), 2u);
    for (size_t i = 1; i < adapters.size(); ++i) {
        EXPECT_GE(adapters[i].index, 0);
        EXPECT_GT(adapters[i].index, adapters[i - 1].index);
        EXPECT_FALSE(adapters[i].name.empty());
    }
}
