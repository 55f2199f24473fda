#pragma once
// Monitors and the display modes each offers, as the Display page shows them.
//
// At start the launcher fills `Monitors` once with ListMonitors()
// (display_modes_win32.h) and never refreshes it. The window builds the
// "Monitor Display:" items from it and fills the resolution and refresh-rate
// lists from the chosen monitor's `modes`; a monitor's `number` is what the
// settings store under "monitor".
//
// offered_display_modes and monitor_from_device hold the whole mode-list rule
// over raw records as the system reports them, so ListMonitors only copies
// what EnumDisplayDevicesA and EnumDisplaySettingsA return.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

struct DisplayMode {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<int32_t> refreshRates;  // ascending, without repeats, none below 2
    bool connected = true;              // false: only the settings name it (add_stored_display_choice)
    int32_t notConnectedRate = 0;       // a stored rate the mode lacks today, listed after its rates; 0 for none
};

struct MonitorInfo {
    std::string deviceName;    // such as \\.\DISPLAY1
    std::string deviceString;  // normally the adapter's name
    int32_t number = 0;        // 1-based position among all display devices, attached or not
    bool primary = false;
    int32_t currentWidth = 0;  // the current mode; all three 0 when it cannot be read
    int32_t currentHeight = 0;
    int32_t currentRefresh = 0;  // 0 also when reported as 0 or 1, the hardware's default
    std::vector<DisplayMode> modes;
    bool connected = true;  // false: only the settings name it (add_stored_display_choice)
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
// pixel count, then width, then height. Rates 0 and 1 stand for the
// hardware's default on Windows and are no rates: a size reported only with
// them is offered without rates.
std::vector<DisplayMode> offered_display_modes(const std::vector<RawDisplayMode>& raw, int32_t currentRefresh);

// The record of an attached device found at `enumerationIndex` (counted from 0).
MonitorInfo monitor_from_device(const RawDisplayDevice& device, int32_t enumerationIndex);

// What the settings file names for the Display page's monitor lists.
struct StoredDisplayChoice {
    int32_t monitor = 0;     // "monitor"; none below 1
    std::string resolution;  // "resolution", width x height such as "1920x1080"
    int32_t refresh = 0;     // "video_mode_refresh_rate"; none below 2
};

// A laptop away from its dock still has its external monitor's choice in the
// file: what the choice names and the system does not offer today joins the
// lists, marked as not connected, so that a save of another setting keeps
// it. A monitor of that number (its one mode the stored one, not connected
// either), else a mode on that monitor, else a rate on that mode (not for a
// mode whose rates the system does not know: listed_refresh_rates keeps the
// stored one there). Entries an earlier call added go first.
void add_stored_display_choice(std::vector<MonitorInfo>& monitors, const StoredDisplayChoice& stored);

// "1920x1080", as the settings store a display mode.
std::string mode_text(int32_t width, int32_t height);
// Width and height of such a text; nothing for any other text.
std::optional<std::pair<int32_t, int32_t>> parse_mode_text(std::string_view text);

// The lists of the Display page over these records: the position of the
// first monitor of that number (0 when none has it, or for a number below
// 1) and of the first mode of that size (-1 when none has it).
int monitor_position(const std::vector<MonitorInfo>& monitors, int32_t number);
int mode_position(const std::vector<DisplayMode>& modes, int32_t width, int32_t height);

// One item of "Refresh Rate:".
struct RefreshItem {
    int32_t rate = 0;       // Hz; 0 for "Default", the hardware's own
    bool connected = true;  // false: only the settings name it

    bool operator==(const RefreshItem&) const = default;
};

// The items "Refresh Rate:" lists for a mode, in their order: the mode's
// rates, then a stored rate it lacks today; every one not connected for a
// mode only the settings name. When the system gave no rate for the mode (0
// or 1), the one item keeps `stored_rate` (the file's), or is "Default" for
// none above 1: a list without items could not be seen or chosen.
std::vector<RefreshItem> listed_refresh_rates(const DisplayMode& mode, int32_t stored_rate);

// The mode and rate last chosen on each monitor while the window is open:
// stepping through "Monitor Display:" or "Display Resolution:" refills the
// lists, and coming back to a monitor or mode finds its choice again, not the
// desktop's current mode.
struct KeptDisplayChoices {
    std::map<int32_t, std::pair<int32_t, int32_t>> modes;            // monitor number -> width, height
    std::map<std::tuple<int32_t, int32_t, int32_t>, int32_t> rates;  // monitor number, width, height -> rate
};

// What "Display Resolution:" selects for the monitor: its kept mode while it
// lists it, else its current mode, else the first.
int chosen_mode_position(const MonitorInfo& monitor, const KeptDisplayChoices& kept);
// What "Refresh Rate:" selects among the items of one of the monitor's modes:
// the kept rate while listed, else the monitor's current rate among the
// connected items, else the first.
int chosen_rate_position(const MonitorInfo& monitor, const DisplayMode& mode, const std::vector<RefreshItem>& items,
                         const KeptDisplayChoices& kept);
