#include "launcher/ui/window_placement.h"

#include "common/dpi_scale.h"

#include <algorithm>

namespace {

bool fits(PixelSize size, PixelSize work) { return size.width <= work.width && size.height <= work.height; }

}  // namespace

WindowScale scale_to_fit(PixelSize window96, PixelSize frame96, unsigned dpi, PixelSize frame, PixelSize work) {
    const PixelSize whole{ScaleForDpi(window96.width, dpi), ScaleForDpi(window96.height, dpi)};
    if (fits(whole, work)) return {dpi, whole};
    const PixelSize client96{window96.width - frame96.width, window96.height - frame96.height};
    const auto at = [&](unsigned layout_dpi) {
        return PixelSize{ScaleForDpi(client96.width, layout_dpi) + frame.width,
                         ScaleForDpi(client96.height, layout_dpi) + frame.height};
    };
    const unsigned smallest = std::min(dpi, 96u);
    for (unsigned layout_dpi = dpi; layout_dpi > smallest; --layout_dpi) {
        if (fits(at(layout_dpi), work)) return {layout_dpi, at(layout_dpi)};
    }
    return {smallest, at(smallest)};
}

PixelRect kept_in_work_area(const PixelRect& place, const PixelRect& work) {
    const auto kept = [](int start, int length, int area_start, int area_length) {
        return std::max(area_start, std::min(start, area_start + area_length - length));
    };
    return {kept(place.x, place.width, work.x, work.width), kept(place.y, place.height, work.y, work.height),
            place.width, place.height};
}
