#pragma once
// The Display page's lists that follow the monitor and mode lists of the system.

// Fills "Monitor Display:" and "GPU / Graphics Card:" from Monitors and Adapters.
void fill_monitor_and_gpu_lists();
void fill_resolution_list();
void fill_refresh_rate_list();

// The selected monitor's position in Monitors, or -1 when none is selected or it is past the end.
int selected_monitor();
