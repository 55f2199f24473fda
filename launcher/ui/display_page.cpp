#include "launcher/ui/display_page.h"

#include "launcher/services/display_enumeration.h"
#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"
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

void fill_resolution_list() {
    const int monitor_position = selected_monitor();
    if (monitor_position < 0) return;
    const MonitorInfo& monitor = Monitors[monitor_position];
    HWND list = control(kIdResolution);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    int current = -1;
    for (size_t i = 0; i < monitor.modes.size(); ++i) {
        const DisplayMode& mode = monitor.modes[i];
        add_item(list, resolution_item_text(mode));
        if (current < 0 && mode.width == monitor.currentWidth && mode.height == monitor.currentHeight) {
            current = static_cast<int>(i);
        }
    }
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(current < 0 ? 0 : current), 0);
    fill_refresh_rate_list();
}

void fill_refresh_rate_list() {
    const int monitor_position = selected_monitor();
    const int mode_position = list_selection(kIdResolution);
    if (monitor_position < 0 || mode_position < 0) return;
    const MonitorInfo& monitor = Monitors[monitor_position];
    if (mode_position >= static_cast<int>(monitor.modes.size())) return;
    HWND list = control(kIdRefreshRate);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    const DisplayMode& mode = monitor.modes[mode_position];
    launcher_state.listed_rates = listed_refresh_rates(mode);
    const std::vector<int32_t>& rates = launcher_state.listed_rates;
    int current = -1;
    for (size_t i = 0; i < rates.size(); ++i) {
        // A stored rate the mode lacks today comes last and is never the current one.
        const bool connected = i < mode.refreshRates.size();
        add_item(list, refresh_item_text(rates[i], connected));
        if (current < 0 && connected && rates[i] == monitor.currentRefresh) current = static_cast<int>(i);
    }
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(current < 0 ? 0 : current), 0);
}

void select_refresh_rate(int32_t rate) {
    const std::vector<int32_t>& rates = launcher_state.listed_rates;
    const auto found = std::find(rates.begin(), rates.end(), rate);
    if (found != rates.end()) select_list_item(kIdRefreshRate, static_cast<int>(found - rates.begin()));
}

int32_t selected_refresh_rate() {
    const int position = list_selection(kIdRefreshRate);
    const std::vector<int32_t>& rates = launcher_state.listed_rates;
    return position >= 0 && position < static_cast<int>(rates.size()) ? rates[static_cast<size_t>(position)] : 0;
}
