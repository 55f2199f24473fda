#include "common/control_placement.h"

#include "common/dpi_scale.h"

#include <algorithm>

PixelRect ScaledPlace(const PixelRect& place96, unsigned dpi) {
    return {ScaleForDpi(place96.x, dpi), ScaleForDpi(place96.y, dpi), ScaleForDpi(place96.width, dpi),
            ScaleForDpi(place96.height, dpi)};
}

PixelRect CentredInWorkArea(int width, int height, const PixelRect& work) {
    const int fittedWidth = std::min(width, work.width);
    const int fittedHeight = std::min(height, work.height);
    return {work.x + (work.width - fittedWidth) / 2, work.y + (work.height - fittedHeight) / 2, fittedWidth,
            fittedHeight};
}
