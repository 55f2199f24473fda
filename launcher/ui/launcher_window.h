#pragma once
// The launcher's main window: class, creation, window procedure and message
// loop. run_launcher_window returns the process exit code.

#include <windows.h>

int run_launcher_window(HINSTANCE instance, int show_command);
