#pragma once
// The Display page's lists that follow the monitor and mode lists of the system.

#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"

#include <windows.h>

#include <cstdint>
#include <thread>
#include <vector>

// Fills "Monitor Display:" from Monitors, anew when called again.
void fill_monitor_list();
// Fills "GPU / Graphics Card:" from Adapters, anew when called again, with the
// automatic entry selected.
void fill_gpu_list();
// Reads the adapters on the returned thread, which posts WM_ADAPTERS_LISTED to
// `window` when done.
std::jthread start_adapter_listing(HWND window);
// Takes the list into Adapters, waiting for it if need be. False when it was
// taken before or is not being read yet (a save before the window is shown).
bool take_adapter_list();
// True once Adapters holds the system's list.
bool adapters_listed();
// Fill "Display Resolution:" and "Refresh Rate:" for the chosen monitor and
// mode, with the mode and rate kept for them selected, else the monitor's
// current ones.
void fill_resolution_list();
void fill_refresh_rate_list();
// "Display Resolution:" got a new selection: its rates, and the choice kept.
void on_resolution_chosen();
// Keeps the shown mode and rate for the chosen monitor (launcher_state.kept_display).
void keep_display_choice();
// The first item of "Refresh Rate:" with that rate, if it lists one.
void select_refresh_rate(int32_t rate);
// The rate of the selected item; 0 for none or "Default".
int32_t selected_refresh_rate();

// The DXGI index of each entry of "GPU / Graphics Card:" after the automatic one.
std::vector<int> adapter_indices();

// The selected monitor's position in Monitors, or -1 when none is selected or it is past the end.
int selected_monitor();
// The selected monitor's selected mode, or null when either is not selected or past the end.
const DisplayMode* selected_mode();
