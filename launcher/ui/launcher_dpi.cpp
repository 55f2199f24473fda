#include "launcher/ui/launcher_dpi.h"

#include "common/dpi_scale.h"
#include "common/win_handles.h"
#include "launcher/ui/window_placement.h"

#include <utility>

namespace {

UniqueFont make_font(const char* face, int height, int weight, UINT dpi) {
    return UniqueFont(CreateFontA(ScaleForDpi(height, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, face));
}

// The four fonts at one DPI.
struct FontSet {
    UniqueFont normal, semibold, title, mono;
    LauncherFonts handles() const { return {normal.get(), semibold.get(), title.get(), mono.get()}; }
};

FontSet make_fonts(UINT dpi) {
    return {make_font("Segoe UI", -13, FW_NORMAL, dpi), make_font("Segoe UI", -13, FW_SEMIBOLD, dpi),
            make_font("Segoe UI", -18, FW_BOLD, dpi), make_font("Consolas", -12, FW_NORMAL, dpi)};
}

FontSet window_fonts;

PixelSize frame_size(HWND window, UINT dpi) {
    RECT frame{};
    if (!AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE)), FALSE,
                                  static_cast<DWORD>(GetWindowLongPtrA(window, GWL_EXSTYLE)), dpi)) {
        return {};
    }
    return {frame.right - frame.left, frame.bottom - frame.top};
}

// The window's scale at `dpi` on the monitor whose work area is `work`.
WindowScale scale_on(HWND window, UINT dpi, const RECT& work) {
    return scale_to_fit({kWindowWidth, kWindowHeight}, frame_size(window, 96), dpi, frame_size(window, dpi),
                        {work.right - work.left, work.bottom - work.top});
}

}  // namespace

UINT fit_window_to_dpi(HWND window) {
    UINT layout_dpi = GetDpiForWindow(window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        const RECT& work = monitor.rcWork;
        const WindowScale scale = scale_on(window, layout_dpi, work);
        layout_dpi = scale.layout_dpi;
        const ScreenRect placed = place_in_work_area(scale.size.width, scale.size.height,
                                                     {work.left, work.top, work.right, work.bottom});
        SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    window_fonts = make_fonts(layout_dpi);
    return layout_dpi;
}

LauncherFonts window_font_handles() { return window_fonts.handles(); }

// The suggested rectangle is the window's present size scaled by the change:
// it keeps its place, but the size is the one that fits the new monitor, as
// a window laid out smaller than its DPI to fit is not in proportion.
void on_dpi_changed(HWND window, UINT dpi, const RECT& suggested) {
    UINT layout_dpi = dpi;
    PixelSize size{suggested.right - suggested.left, suggested.bottom - suggested.top};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const WindowScale scale = scale_on(window, dpi, monitor.rcWork);
        layout_dpi = scale.layout_dpi;
        size = scale.size;
    }
    FontSet fonts = make_fonts(layout_dpi);
    place_launcher_controls(fonts.handles(), layout_dpi);
    // The controls now use the new fonts: the old ones may go.
    window_fonts = std::move(fonts);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, size.width, size.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void release_window_fonts() { window_fonts = {}; }
