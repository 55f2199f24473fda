#pragma once
// The window's size and fonts follow the DPI of its monitor: the layout is in
// pixels at 96 DPI, and the fonts (launcher_state.fonts) are made anew for
// every DPI the window meets.

#include <windows.h>

// The window's size at 96 DPI.
inline constexpr int kWindowWidth = 620;
inline constexpr int kWindowHeight = 700;

// Gives the new window its size at its monitor's DPI before anything is
// placed in it, centred on its monitor's work area (scale_to_fit,
// CentreInWorkArea), and makes the fonts. Returns the DPI the controls are
// laid out at: the monitor's, or less where the window would not fit.
UINT fit_window_to_dpi(HWND window);
// WM_GETDPISCALEDSIZE: the outer size the window takes at `dpi` on the
// monitor that holds most of it, which is the one it is moving to; false
// when that monitor is unknown.
bool dpi_scaled_size(HWND window, UINT dpi, SIZE& size);
// WM_DPICHANGED: every control placed again with new fonts, the window moved
// to `suggested` with the size that fits the monitor there, and moved back
// into that monitor's work area where it would stick out of it.
void on_dpi_changed(HWND window, UINT dpi, const RECT& suggested);
