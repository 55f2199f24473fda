#pragma once
// The notice shown at start while the settings file is still the one the
// installer generated.

#include <windows.h>

void show_first_run_notice(HWND window);
