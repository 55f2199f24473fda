#pragma once
// The launcher window's size on a monitor: scaled to 175% or 200% it can be
// taller than a small screen, and is then laid out at a smaller scale.

#include "common/control_placement.h"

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

// The window at `place` moved, not resized, so that it lies inside the work
// area `work`: a window that reaches past an edge comes back to it, and one
// larger than the work area keeps its left and top edges (the title bar) inside.
PixelRect kept_in_work_area(const PixelRect& place, const PixelRect& work);
