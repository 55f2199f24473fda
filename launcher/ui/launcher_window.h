#pragma once
// The launcher's main window: class, creation, window procedure and message
// loop. run_launcher_window returns the process exit code.

#include "launcher/ui/launcher_paths.h"

#include <windows.h>

extern LauncherPaths launcher_files;

int run_launcher_window(HINSTANCE instance, int show_command);
