#include "launcher/ui/display_page.h"

#include "launcher/services/display_enumeration.h"
#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/ui/display_items.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_messages.h"

#include <future>
#include <string>

namespace {

void add_item(HWND combo, const std::string& text) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

std::future<std::vector<AdapterInfo>> adapter_listing;
bool adapters_taken = false;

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
    adapter_listing = listing.get_future();
    return std::jthread([listing = std::move(listing), window]() mutable {
        listing();
        PostMessageA(window, WM_ADAPTERS_LISTED, 0, 0);
    });
}

bool take_adapter_list() {
    if (!adapter_listing.valid()) return false;
    Adapters = adapter_listing.get();
    adapter_listing = {};
    adapters_taken = true;
    return true;
}

bool adapters_listed() { return adapters_taken; }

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
    int current = -1;
    const std::vector<int32_t>& rates = monitor.modes[mode_position].refreshRates;
    for (size_t i = 0; i < rates.size(); ++i) {
        add_item(list, refresh_item_text(rates[i]));
        if (current < 0 && rates[i] == monitor.currentRefresh) current = static_cast<int>(i);
    }
    const int32_t stored_rate = monitor.modes[mode_position].notConnectedRate;
    if (stored_rate > 0) add_item(list, refresh_item_text(stored_rate, false));
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(current < 0 ? 0 : current), 0);
}
