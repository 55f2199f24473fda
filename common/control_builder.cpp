#include "common/control_builder.h"

#include <utility>

HWND CreateControl(WindowLayout& layout, const WindowFonts& fonts, const ControlRow& row) {
    const PixelRect place = ScaledPlace(row.place96, layout.dpi);
    HWND control = CreateWindowExA(row.exStyle, row.windowClass, row.text, WS_CHILD | row.style, place.x, place.y,
                                   place.width, place.height, layout.window,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), nullptr, nullptr);
    // The control paints for the first time later: no need to redraw it now.
    if (row.font != FontRole::Own) {
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(fonts, row.font)), FALSE);
    }
    if (row.handle) *row.handle = control;
    layout.placed.push_back({control, row.place96, row.font});
    return control;
}

void CreateControls(WindowLayout& layout, const WindowFonts& fonts, std::span<const ControlRow> rows) {
    for (const ControlRow& row : rows) CreateControl(layout, fonts, row);
}

void FollowDpiChange(WindowLayout& layout, WindowFonts& fonts, UINT dpi, const RECT& windowRect) {
    WindowFonts scaled = MakeWindowFonts(dpi);
    layout.dpi = dpi;
    for (const PlacedControl& control : layout.placed) {
        const PixelRect place = ScaledPlace(control.place96, dpi);
        SetWindowPos(control.hwnd, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (control.font == FontRole::Own) continue;
        SendMessageA(control.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(scaled, control.font)), TRUE);
    }
    // The controls now use the new fonts: the old ones may go.
    fonts = std::move(scaled);
    SetWindowPos(layout.window, nullptr, windowRect.left, windowRect.top, windowRect.right - windowRect.left,
                 windowRect.bottom - windowRect.top, SWP_NOZORDER | SWP_NOACTIVATE);
}
