#include "launcher/services/display_modes.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

std::vector<MonitorInfo> Monitors;

namespace {

constexpr uint32_t kPrimaryDeviceFlag = 0x4;  // DISPLAY_DEVICE_PRIMARY_DEVICE
constexpr uint32_t kModeBitsPerPixel = 32;
constexpr uint32_t kMinWidth = 640;
constexpr uint32_t kMinHeight = 480;
constexpr uint32_t kMaxWidth = 5120;
constexpr uint32_t kMaxHeight = 2880;
constexpr int32_t kFallbackRefresh = 60;

// Offered even when the monitor cannot show them natively: the game scales.
constexpr std::pair<int32_t, int32_t> kStandardSizes[] = {
    {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3200, 1800}, {3840, 2160}, {5120, 2880},
};

int64_t pixel_count(const DisplayMode& mode) {
    return static_cast<int64_t>(mode.width) * mode.height;
}

}  // namespace

std::vector<DisplayMode> offered_display_modes(const std::vector<RawDisplayMode>& raw, int32_t currentRefresh) {
    // The size bounds are applied here, before the standard sizes are added:
    // those all lie within the bounds, so no size outside could hide one.
    std::map<std::pair<uint32_t, uint32_t>, std::set<int32_t>> ratesBySize;
    for (const RawDisplayMode& mode : raw) {
        if (mode.bitsPerPixel != kModeBitsPerPixel) continue;
        if (mode.width < kMinWidth || mode.width > kMaxWidth) continue;
        if (mode.height < kMinHeight || mode.height > kMaxHeight) continue;
        ratesBySize[{mode.width, mode.height}].insert(static_cast<int32_t>(mode.refresh));
    }

    std::vector<DisplayMode> modes;
    for (const auto& [size, rates] : ratesBySize) {
        modes.push_back({static_cast<int32_t>(size.first), static_cast<int32_t>(size.second),
                         std::vector<int32_t>(rates.begin(), rates.end())});
    }

    const int32_t standardRefresh = currentRefresh > 0 ? currentRefresh : kFallbackRefresh;
    for (const auto& size : kStandardSizes) {
        const bool offered = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& mode) {
            return mode.width == size.first && mode.height == size.second;
        });
        if (!offered) modes.push_back({size.first, size.second, {standardRefresh}});
    }

    std::sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        if (pixel_count(a) != pixel_count(b)) return pixel_count(a) < pixel_count(b);
        if (a.width != b.width) return a.width < b.width;
        return a.height < b.height;
    });
    return modes;
}

MonitorInfo monitor_from_device(const RawDisplayDevice& device, int32_t enumerationIndex) {
    MonitorInfo monitor;
    monitor.deviceName = device.deviceName;
    monitor.deviceString = device.deviceString;
    monitor.number = enumerationIndex + 1;
    monitor.primary = (device.stateFlags & kPrimaryDeviceFlag) != 0;
    if (device.current) {
        monitor.currentWidth = static_cast<int32_t>(device.current->width);
        monitor.currentHeight = static_cast<int32_t>(device.current->height);
        monitor.currentRefresh = static_cast<int32_t>(device.current->refresh);
    }
    monitor.modes = offered_display_modes(device.modes, monitor.currentRefresh);
    return monitor;
}
