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

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

// The window at a monitor's DPI: the DPI its controls and fonts are made for,
// and its outer size.
struct WindowScale {
    unsigned layout_dpi = 96;
    PixelSize size;

    bool operator==(const WindowScale&) const = default;
};

// The window whose outer size at 96 DPI is `window96`, with the frame (border
// and title bar) `frame96` there and `frame` at `dpi`. Where its size scaled
// to `dpi` fits the work area, that size at `dpi`. Otherwise its client area
// is laid out at the largest DPI, down to 96, at which it fits beside the
// frame: a layout cut to the screen would hide its bottom row of buttons.
WindowScale scale_to_fit(PixelSize window96, PixelSize frame96, unsigned dpi, PixelSize frame, PixelSize work);

// The window's rectangle: its size cut to the work area where it is larger,
// centred on the work area, so every edge, the top one first, lies inside.
ScreenRect place_in_work_area(int width, int height, const ScreenRect& work);
