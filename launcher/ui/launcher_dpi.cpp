#include "launcher/ui/launcher_dpi.h"

#include "common/control_builder.h"
#include "common/top_window.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/window_placement.h"

#include <optional>

namespace {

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
    launcher_state.fonts = MakeWindowFonts(layout_dpi);
    return layout_dpi;
}

// Asked before the move, so that the rectangle WM_DPICHANGED suggests has the
// size the window takes there: a size scaled in proportion would be changed
// again after the move, and the window would jump under the pointer.
bool dpi_scaled_size(HWND window, UINT dpi, SIZE& size) {
    const std::optional<PixelRect> work = WorkArea(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
    if (!work) return false;
    const WindowScale scale = scale_on(window, dpi, *work);
    size = {scale.size.width, scale.size.height};
    return true;
}

// The suggested rectangle keeps the window's place; its size is the one that
// fits the new monitor, as a window laid out smaller than its DPI to fit is
// not in proportion, and a window that would then reach past the edge of the
// monitor's work area is moved back inside it.
void on_dpi_changed(HWND window, UINT dpi, const RECT& suggested) {
    UINT layout_dpi = dpi;
    PixelRect place{suggested.left, suggested.top, suggested.right - suggested.left, suggested.bottom - suggested.top};
    if (const std::optional<PixelRect> work = WorkArea(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST))) {
        const WindowScale scale = scale_on(window, dpi, *work);
        layout_dpi = scale.layout_dpi;
        place = kept_in_work_area({place.x, place.y, scale.size.width, scale.size.height}, *work);
    }
    const RECT placed{place.x, place.y, place.x + place.width, place.y + place.height};
    FollowDpiChange(launcher_state.controls.layout, launcher_state.fonts, layout_dpi, placed);
    fit_controls_to_fonts();
}
