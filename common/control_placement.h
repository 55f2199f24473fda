#pragma once
// Windows are laid out in pixels at 96 DPI. A window on a monitor of another
// DPI gives each control its place scaled, and opens centred on the work area
// of its monitor.

// A place in pixels: its left and top edges, its width and its height.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
};

// `place96` at `dpi`. Edges and sizes are scaled on their own, not the right
// and bottom edges: controls of one width stay of one width wherever they lie.
PixelRect ScaledPlace(const PixelRect& place96, unsigned dpi);

// A window of `width` x `height` in the work area `work`: cut to it where it
// is larger, and centred on it, so that every edge, the top one first, lies
// inside. A window centred on the whole screen can have its title bar above
// a small screen and its bottom under the taskbar.
PixelRect CentredInWorkArea(int width, int height, const PixelRect& work);
