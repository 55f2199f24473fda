#pragma once
// Monitors and the display modes each offers, as the Display page shows them.
//
// At start the launcher fills `Monitors` once with ListMonitors()
// (display_enumeration.h) and never refreshes it. The window builds the
// "Monitor Display:" items from it and fills the resolution and refresh-rate
// lists from the chosen monitor's `modes`; a monitor's `number` is what the
// settings store under "monitor".
//
// offered_display_modes and monitor_from_device hold the whole mode-list rule
// over raw records as the system reports them, so ListMonitors only copies
// what EnumDisplayDevicesA and EnumDisplaySettingsA return.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> refreshRates;  // ascending, without repeats
};

struct MonitorInfo {
    std::string deviceName;    // such as \\.\DISPLAY1
    std::string deviceString;  // normally the adapter's name
    int32_t number = 0;        // 1-based position among all display devices, attached or not
    bool primary = false;
    int32_t currentWidth = 0;  // the current mode; all three 0 when it cannot be read
    int32_t currentHeight = 0;
    int32_t currentRefresh = 0;
    std::vector<DisplayMode> modes;
};

extern std::vector<MonitorInfo> Monitors;

// One mode as the system reports it (the DEVMODEA fields).
struct RawDisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    uint32_t refresh = 0;
};

// One display device as the system reports it (DISPLAY_DEVICEA and its modes).
struct RawDisplayDevice {
    std::string deviceName;
    std::string deviceString;
    uint32_t stateFlags = 0;
    std::optional<RawDisplayMode> current;  // empty when the current mode cannot be read
    std::vector<RawDisplayMode> modes;
};

// The modes a monitor offers: its 32-bit modes of at least 640 x 480, one per
// size with its distinct rates, plus every standard size it lacks at the
// current rate (60 Hz when that is unknown), within 5120 x 2880, ordered by
// pixel count, then width, then height.
std::vector<DisplayMode> offered_display_modes(const std::vector<RawDisplayMode>& raw, int32_t currentRefresh);

// The record of an attached device found at `enumerationIndex` (counted from 0).
MonitorInfo monitor_from_device(const RawDisplayDevice& device, int32_t enumerationIndex);
