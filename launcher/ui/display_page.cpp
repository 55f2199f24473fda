#include "launcher/ui/display_page.h"

#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"
#include "launcher/ui/display_items.h"
#include "launcher/ui/launcher_controls.h"

#include <string>

namespace {

void add_item(HWND combo, const std::string& text) {
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

void fill_monitor_and_gpu_lists() {
    for (const MonitorInfo& monitor : Monitors) add_item(control(kIdMonitor), monitor_item_text(monitor));
    for (const AdapterInfo& adapter : Adapters) add_item(control(kIdGpu), adapter_item_text(adapter));
    select_list_item(kIdGpu, 0);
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
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(current < 0 ? 0 : current), 0);
}
