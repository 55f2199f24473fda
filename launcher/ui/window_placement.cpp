#include "launcher/ui/window_placement.h"

#include <algorithm>

namespace {

// Rounds to the nearest pixel, as the window's other scaling does.
int scaled(int pixels, unsigned dpi) { return (pixels * static_cast<int>(dpi) + 48) / 96; }

bool fits(PixelSize size, PixelSize work) { return size.width <= work.width && size.height <= work.height; }

}  // namespace

WindowScale scale_to_fit(PixelSize window96, PixelSize frame96, unsigned dpi, PixelSize frame, PixelSize work) {
    const PixelSize whole{scaled(window96.width, dpi), scaled(window96.height, dpi)};
    if (fits(whole, work)) return {dpi, whole};
    const PixelSize client96{window96.width - frame96.width, window96.height - frame96.height};
    const auto at = [&](unsigned layout_dpi) {
        return PixelSize{scaled(client96.width, layout_dpi) + frame.width,
                         scaled(client96.height, layout_dpi) + frame.height};
    };
    const unsigned smallest = std::min(dpi, 96u);
    for (unsigned layout_dpi = dpi; layout_dpi > smallest; --layout_dpi) {
        if (fits(at(layout_dpi), work)) return {layout_dpi, at(layout_dpi)};
    }
    return {smallest, at(smallest)};
}

ScreenRect place_in_work_area(int width, int height, const ScreenRect& work) {
    const int fitted_width = std::min(width, work.right - work.left);
    const int fitted_height = std::min(height, work.bottom - work.top);
    const int left = work.left + (work.right - work.left - fitted_width) / 2;
    const int top = work.top + (work.bottom - work.top - fitted_height) / 2;
    return {left, top, left + fitted_width, top + fitted_height};
}
