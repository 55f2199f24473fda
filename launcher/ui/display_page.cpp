#include "launcher/ui/display_page.h"

#include "launcher/services/display_modes_win32.h"
#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/display_items.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_messages.h"
#include "launcher/ui/launcher_state.h"

#include <algorithm>
#include <future>
#include <string>

namespace {

void add_item(HWND combo, const std::string& text) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

void fill_monitor_list() {
    SendMessageA(control(kIdMonitor), CB_RESETCONTENT, 0, 0);
    for (const MonitorInfo& monitor : Monitors) add_item(control(kIdMonitor), monitor_item_text(monitor));
}

void fill_gpu_list() {
    SendMessageA(control(kIdGpu), CB_RESETCONTENT, 0, 0);
    for (const AdapterInfo& adapter : Adapters) add_item(control(kIdGpu), adapter_item_text(adapter));
    select_list_item(kIdGpu, 0);
}

std::jthread start_adapter_listing(HWND window) {
    std::packaged_task<std::vector<AdapterInfo>()> listing(ListAdapters);
    launcher_state.adapter_listing = listing.get_future();
    return std::jthread([listing = std::move(listing), window]() mutable {
        listing();
        PostMessageA(window, WM_ADAPTERS_LISTED, 0, 0);
    });
}

bool take_adapter_list() {
    std::future<std::vector<AdapterInfo>>& listing = launcher_state.adapter_listing;
    if (!listing.valid()) return false;
    Adapters = listing.get();
    listing = {};
    launcher_state.adapters_taken = true;
    return true;
}

bool adapters_listed() { return launcher_state.adapters_taken; }

std::vector<int> adapter_indices() {
    std::vector<int> indices;
    for (size_t i = 1; i < Adapters.size(); ++i) indices.push_back(Adapters[i].index);
    return indices;
}

int selected_monitor() {
    const int position = list_selection(kIdMonitor);
    return position >= 0 && position < static_cast<int>(Monitors.size()) ? position : -1;
}

const DisplayMode* selected_mode() {
    const int monitor_position = selected_monitor();
    const int mode_position = list_selection(kIdResolution);
    if (monitor_position < 0 || mode_position < 0) return nullptr;
    const MonitorInfo& monitor = Monitors[monitor_position];
    if (mode_position >= static_cast<int>(monitor.modes.size())) return nullptr;
    return &monitor.modes[mode_position];
}

void fill_resolution_list() {
    const int monitor_position = selected_monitor();
    if (monitor_position < 0) return;
    const MonitorInfo& monitor = Monitors[monitor_position];
    HWND list = control(kIdResolution);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (const DisplayMode& mode : monitor.modes) add_item(list, resolution_item_text(mode));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(chosen_mode_position(monitor, launcher_state.kept_display)),
                 0);
    fill_refresh_rate_list();
}

void fill_refresh_rate_list() {
    const DisplayMode* mode = selected_mode();
    if (!mode) return;
    const MonitorInfo& monitor = Monitors[selected_monitor()];
    HWND list = control(kIdRefreshRate);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    launcher_state.listed_rates =
        listed_refresh_rates(*mode, read_int(launcher_state.document, "video_mode_refresh_rate"));
    const std::vector<RefreshItem>& items = launcher_state.listed_rates;
    for (const RefreshItem& item : items) add_item(list, refresh_item_text(item.rate, item.connected));
    SendMessageA(list, CB_SETCURSEL,
                 static_cast<WPARAM>(chosen_rate_position(monitor, *mode, items, launcher_state.kept_display)), 0);
}

void on_resolution_chosen() {
    fill_refresh_rate_list();
    keep_display_choice();
}

void keep_display_choice() {
    const DisplayMode* mode = selected_mode();
    if (!mode) return;
    const MonitorInfo& monitor = Monitors[selected_monitor()];
    KeptDisplayChoices& kept = launcher_state.kept_display;
    kept.modes[monitor.number] = {mode->width, mode->height};
    const int rate_position = list_selection(kIdRefreshRate);
    const std::vector<RefreshItem>& items = launcher_state.listed_rates;
    if (rate_position >= 0 && rate_position < static_cast<int>(items.size())) {
        kept.rates[{monitor.number, mode->width, mode->height}] = items[static_cast<size_t>(rate_position)].rate;
    }
}

void select_refresh_rate(int32_t rate) {
    const std::vector<RefreshItem>& items = launcher_state.listed_rates;
    const auto found =
        std::find_if(items.begin(), items.end(), [rate](const RefreshItem& item) { return item.rate == rate; });
    if (found != items.end()) select_list_item(kIdRefreshRate, static_cast<int>(found - items.begin()));
}

int32_t selected_refresh_rate() {
    const int position = list_selection(kIdRefreshRate);
    const std::vector<RefreshItem>& items = launcher_state.listed_rates;
    return position >= 0 && position < static_cast<int>(items.size()) ? items[static_cast<size_t>(position)].rate : 0;
}
