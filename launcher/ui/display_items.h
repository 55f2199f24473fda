#pragma once
// Item texts of the Display page's lists.

#include "launcher/services/display_modes.h"
#include "launcher/services/graphics_adapters.h"

#include <string>

std::string monitor_item_text(const MonitorInfo& monitor);
std::string adapter_item_text(const AdapterInfo& adapter);
std::string resolution_item_text(const DisplayMode& mode);
// A stored entry absent today ends in " (not connected)"; a rate below 2 is
// the hardware's own, "Default".
std::string refresh_item_text(int32_t rate, bool connected = true);
