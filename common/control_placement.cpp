#include "common/control_placement.h"

#include "common/dpi_scale.h"

void PlaceControls(std::span<const PlacedControl> controls, std::span<const HFONT> fonts, UINT dpi) {
    for (const PlacedControl& placed : controls) {
        const RECT& r = placed.rect96;
        SetWindowPos(placed.hwnd, nullptr, ScaleForDpi(r.left, dpi), ScaleForDpi(r.top, dpi),
                     ScaleForDpi(r.right - r.left, dpi), ScaleForDpi(r.bottom - r.top, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (placed.font == kOwnFont) continue;
        const HFONT font = fonts[static_cast<size_t>(placed.font)];
        SendMessageA(placed.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
}
