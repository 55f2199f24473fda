#pragma once
// The launcher's main window: class, creation, window procedure and message
// loop. run_launcher_window returns the process exit code.

#include "launcher/services/graphics_adapters.h"
#include "launcher/ui/launcher_paths.h"

#include <windows.h>

#include <future>
#include <vector>

extern LauncherPaths launcher_files;

// `adapters` is the graphics adapter list still being read; the window takes
// it into Adapters before it fills the GPU list.
int run_launcher_window(HINSTANCE instance, int show_command, std::future<std::vector<AdapterInfo>>& adapters);
