#pragma once
// The messages posted to the installer window, by its worker and by itself.

#include <windows.h>

// A run has ended; wParam holds its outcome as RunInstall returns it.
inline constexpr UINT WM_INSTALL_FINISHED = WM_USER + 103;
