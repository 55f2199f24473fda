#include "launcher/ui/window_placement.h"

#include <algorithm>

ScreenRect place_in_work_area(int width, int height, const ScreenRect& work) {
    const int fitted_width = std::min(width, work.right - work.left);
    const int fitted_height = std::min(height, work.bottom - work.top);
    const int left = work.left + (work.right - work.left - fitted_width) / 2;
    const int top = work.top + (work.bottom - work.top - fitted_height) / 2;
    return {left, top, left + fitted_width, top + fitted_height};
}
