#include "launcher/graphics/graphics_controls.h"

int32_t internal_resolution_scale(int32_t position) {
    return position >= 0 && position <= 3 ? position + 1 : 1;
}

int32_t upscale_threshold_pixels(int32_t position) {
    constexpr int32_t kPixels[] = {0, 160, 320, 640, 960, 1280};
    return position >= 0 && position <= 5 ? kPixels[position] : 640;
}
