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

}  // namespace

UINT fit_window_to_dpi(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        const RECT& work = monitor.rcWork;
        const ScreenRect placed = place_in_work_area(ScaleForDpi(kWindowWidth, dpi), ScaleForDpi(kWindowHeight, dpi),
                                                     {work.left, work.top, work.right, work.bottom});
        SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    window_fonts = make_fonts(dpi);
    return dpi;
}

LauncherFonts window_font_handles() { return window_fonts.handles(); }

void on_dpi_changed(HWND window, UINT dpi, const RECT& suggested) {
    FontSet fonts = make_fonts(dpi);
    place_launcher_controls(fonts.handles(), dpi);
    // The controls now use the new fonts: the old ones may go.
    window_fonts = std::move(fonts);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void release_window_fonts() { window_fonts = {}; }
