#include "launcher/services/display_modes.h"

#include "common/text_number.h"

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

int64_t pixel_count(const DisplayMode& mode) { return static_cast<int64_t>(mode.width) * mode.height; }

// 0 and 1 mean "the hardware's default", not a rate.
bool is_rate(int64_t refresh) { return refresh > 1; }

void remove_stored_entries(std::vector<MonitorInfo>& monitors) {
    std::erase_if(monitors, [](const MonitorInfo& monitor) { return !monitor.connected; });
    for (MonitorInfo& monitor : monitors) {
        std::erase_if(monitor.modes, [](const DisplayMode& mode) { return !mode.connected; });
        for (DisplayMode& mode : monitor.modes) mode.notConnectedRate = 0;
    }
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
        std::set<int32_t>& rates = ratesBySize[{mode.width, mode.height}];
        if (is_rate(mode.refresh)) rates.insert(static_cast<int32_t>(mode.refresh));
    }

    std::vector<DisplayMode> modes;
    modes.reserve(ratesBySize.size());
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
        monitor.currentRefresh = is_rate(device.current->refresh) ? static_cast<int32_t>(device.current->refresh) : 0;
    }
    monitor.modes = offered_display_modes(device.modes, monitor.currentRefresh);
    return monitor;
}

std::string mode_text(int32_t width, int32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

std::optional<std::pair<int32_t, int32_t>> parse_mode_text(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> width = ParseLeadingInt32(text.substr(0, x));
    const std::optional<int32_t> height = ParseLeadingInt32(text.substr(x + 1));
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    // Only the text mode_text makes: no signs, blanks or leading zeros.
    if (mode_text(*width, *height) != text) return std::nullopt;
    return std::pair{*width, *height};
}

int monitor_position(const std::vector<MonitorInfo>& monitors, int32_t number) {
    if (number < 1) return 0;
    const auto found =
        std::find_if(monitors.begin(), monitors.end(), [&](const MonitorInfo& m) { return m.number == number; });
    return found == monitors.end() ? 0 : static_cast<int>(found - monitors.begin());
}

int mode_position(const std::vector<DisplayMode>& modes, int32_t width, int32_t height) {
    const auto found = std::find_if(modes.begin(), modes.end(),
                                    [&](const DisplayMode& m) { return m.width == width && m.height == height; });
    return found == modes.end() ? -1 : static_cast<int>(found - modes.begin());
}

std::vector<RefreshItem> listed_refresh_rates(const DisplayMode& mode, int32_t stored_rate) {
    if (mode.refreshRates.empty()) return {{is_rate(stored_rate) ? stored_rate : 0, mode.connected}};
    std::vector<RefreshItem> items;
    for (const int32_t rate : mode.refreshRates) items.push_back({rate, mode.connected});
    if (mode.notConnectedRate > 0) items.push_back({mode.notConnectedRate, false});
    return items;
}

int chosen_mode_position(const MonitorInfo& monitor, const KeptDisplayChoices& kept) {
    if (const auto found = kept.modes.find(monitor.number); found != kept.modes.end()) {
        const int position = mode_position(monitor.modes, found->second.first, found->second.second);
        if (position >= 0) return position;
    }
    return std::max(mode_position(monitor.modes, monitor.currentWidth, monitor.currentHeight), 0);
}

int chosen_rate_position(const MonitorInfo& monitor, const DisplayMode& mode, const std::vector<RefreshItem>& items,
                         const KeptDisplayChoices& kept) {
    const auto kept_rate = kept.rates.find({monitor.number, mode.width, mode.height});
    for (size_t i = 0; kept_rate != kept.rates.end() && i < items.size(); ++i) {
        if (items[i].rate == kept_rate->second) return static_cast<int>(i);
    }
    // A stored rate the mode lacks today is never the current one.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].connected && items[i].rate == monitor.currentRefresh) return static_cast<int>(i);
    }
    return 0;
}

void add_stored_display_choice(std::vector<MonitorInfo>& monitors, const StoredDisplayChoice& stored) {
    remove_stored_entries(monitors);
    if (stored.monitor < 1) return;
    const std::optional<std::pair<int32_t, int32_t>> size = parse_mode_text(stored.resolution);
    std::vector<int32_t> rates;
    if (is_rate(stored.refresh)) rates.push_back(stored.refresh);

    const auto monitor = std::find_if(monitors.begin(), monitors.end(),
                                      [&](const MonitorInfo& m) { return m.number == stored.monitor; });
    if (monitor == monitors.end()) {
        MonitorInfo absent;
        absent.number = stored.monitor;
        absent.connected = false;
        if (size) absent.modes.push_back({size->first, size->second, rates, false});
        monitors.push_back(std::move(absent));
        return;
    }
    if (!size) return;
    const auto mode = std::find_if(monitor->modes.begin(), monitor->modes.end(), [&](const DisplayMode& m) {
        return m.width == size->first && m.height == size->second;
    });
    if (mode == monitor->modes.end()) {
        monitor->modes.push_back({size->first, size->second, rates, false});
        return;
    }
    if (is_rate(stored.refresh) && !mode->refreshRates.empty() &&
        std::find(mode->refreshRates.begin(), mode->refreshRates.end(), stored.refresh) == mode->refreshRates.end()) {
        mode->notConnectedRate = stored.refresh;
    }
}
