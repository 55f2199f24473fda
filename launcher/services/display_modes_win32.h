#pragma once
// Reads the monitors and graphics adapters from the system. Called once at
// launcher start, before the window exists:
//
//     Monitors = ListMonitors();
//     Adapters = ListAdapters();
//
// Nothing here reports a failure: unreadable devices and modes are left out,
// and without DXGI only the automatic adapter entry remains.

#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"

#include <vector>

// Attached display devices in enumeration order.
std::vector<MonitorInfo> ListMonitors();

// The automatic entry first, then the hardware adapters in DXGI order.
std::vector<AdapterInfo> ListAdapters();
