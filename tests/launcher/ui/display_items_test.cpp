#include "launcher/ui/display_items.h"

#include <gtest/gtest.h>

TEST(DisplayItems, MonitorTextsMarkOnlyThePrimary) {
    MonitorInfo first;
    first.deviceName = "\\\\.\\DISPLAY1";
    first.deviceString = "Vendor GPU";
    MonitorInfo second = first;
    second.deviceName = "\\\\.\\DISPLAY2";
    second.primary = true;
    EXPECT_EQ(monitor_item_text(first), "\\\\.\\DISPLAY1 (Vendor GPU)");
    EXPECT_EQ(monitor_item_text(second), "\\\\.\\DISPLAY2 (Vendor GPU) [Primary]");
}

TEST(DisplayItems, AdapterTextsShowVramOnlyWhenKnown) {
    EXPECT_EQ(adapter_item_text({-1, "Automatic (let the game choose)", 0}), "Automatic (let the game choose)");
    EXPECT_EQ(adapter_item_text({0, "Card A", 8192}), "Adapter 0: Card A (8192 MB VRAM)");
    EXPECT_EQ(adapter_item_text({2, "Card B", 0}), "Adapter 2: Card B");
}

TEST(DisplayItems, ModeAndRateTexts) {
    EXPECT_EQ(resolution_item_text({1920, 1080, {60}}), "1920 x 1080");
    EXPECT_EQ(refresh_item_text(144), "144 Hz");
    // 0 and 1 are the hardware's own rate.
    EXPECT_EQ(refresh_item_text(0), "Default");
    EXPECT_EQ(refresh_item_text(1), "Default");
    EXPECT_EQ(refresh_item_text(2), "2 Hz");
}

TEST(DisplayItems, EntriesAbsentTodayAreMarkedNotConnected) {
    MonitorInfo monitor;
    monitor.number = 3;
    monitor.connected = false;
    EXPECT_EQ(monitor_item_text(monitor), "Monitor 3 (not connected)");
    EXPECT_EQ(adapter_item_text({2, "", 0, false}), "Adapter 2 (not connected)");
    EXPECT_EQ(resolution_item_text({2560, 1080, {75}, false}), "2560 x 1080 (not connected)");
    EXPECT_EQ(refresh_item_text(165, false), "165 Hz (not connected)");
}
