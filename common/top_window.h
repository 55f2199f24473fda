#pragma once
// What the top-level windows of both programs share: their class, their place
// on the screen and the focus they keep while another window is active.

#include "common/control_placement.h"

#include <windows.h>

#include <optional>

// A class for a program's top-level windows, with the arrow cursor and the
// dialog colour behind the controls; `icon` may be null (the system's).
void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon);

// The monitor's work area in screen pixels: the screen less the taskbar and
// other docked bars. Nothing when the monitor is unknown.
std::optional<PixelRect> WorkArea(HMONITOR monitor);
// Gives the window `width` x `height` centred on the work area of its monitor
// (the primary one before it is shown), cut to it where larger; leaves it as
// it is when the monitor is unknown.
void CentreInWorkArea(HWND window, int width, int height);

// WM_ACTIVATE, as a dialog handles it: the control of `window` that has the
// focus when the window is deactivated is kept in `kept`; activated again, the
// window gives it the focus back, or `fallback` (when not null) if the control
// is gone, hidden or disabled, so that the keyboard does not go dead after a
// message box or another program. True when it set the focus.
bool RestoreFocusOnActivate(HWND window, WPARAM wparam, HWND& kept, HWND fallback);
