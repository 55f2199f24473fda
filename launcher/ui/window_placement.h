#pragma once
// Where the launcher's window opens: its scaled size can be taller than a
// small screen at 175% or 200%, and a window centred on the whole screen then
// has its title bar above the screen and its bottom under the taskbar.

struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const ScreenRect&) const = default;
};

// The window's rectangle: its size cut to the work area where it is larger,
// centred on the work area, so every edge, the top one first, lies inside.
ScreenRect place_in_work_area(int width, int height, const ScreenRect& work);
