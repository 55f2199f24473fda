#include "launcher/ui/launcher_dpi.h"

#include "common/control_builder.h"
#include "common/top_window.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/window_placement.h"

#include <optional>

namespace {

WindowFonts window_fonts;

PixelSize frame_size(HWND window, UINT dpi) {
    RECT frame{};
    if (!AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE,
                                  static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)), dpi)) {
        return {};
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The window's scale at `dpi` on the monitor whose work area is `work`.
WindowScale scale_on(HWND window, UINT dpi, const PixelRect& work) {
    return scale_to_fit({kWindowWidth, kWindowHeight}, frame_size(window, 96), dpi, frame_size(window, dpi),
                        {work.width, work.height});
}

}  // namespace

UINT fit_window_to_dpi(HWND window) {
    UINT layout_dpi = GetDpiForWindow(window);
    if (const std::optional<PixelRect> work = WorkArea(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY))) {
        const WindowScale scale = scale_on(window, layout_dpi, *work);
        layout_dpi = scale.layout_dpi;
        CentreInWorkArea(window, scale.size.width, scale.size.height);
    }
    window_fonts = MakeWindowFonts(layout_dpi);
    return layout_dpi;
}

const WindowFonts& window_font_handles() { return window_fonts; }

// The suggested rectangle is the window's present size scaled by the change:
// it keeps its place, but the size is the one that fits the new monitor, as
// a window laid out smaller than its DPI to fit is not in proportion.
void on_dpi_changed(HWND window, UINT dpi, const RECT& suggested) {
    UINT layout_dpi = dpi;
    PixelSize size{suggested.right - suggested.left, suggested.bottom - suggested.top};
    if (const std::optional<PixelRect> work = WorkArea(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST))) {
        const WindowScale scale = scale_on(window, dpi, *work);
        layout_dpi = scale.layout_dpi;
        size = scale.size;
    }
    const RECT placed{suggested.left, suggested.top, suggested.left + size.width, suggested.top + size.height};
    FollowDpiChange(window_controls.layout, window_fonts, layout_dpi, placed);
    fit_lists_to_layout();
}

void release_window_fonts() { window_fonts = {}; }
