#pragma once
// One way to build a window's controls: a row for each control says what it
// is and where it lies at 96 DPI. The builder creates it at the window's DPI
// and keeps its place, so that a change of DPI places every control again.

#include "common/control_placement.h"
#include "common/window_fonts.h"

#include <windows.h>

#include <span>
#include <vector>

struct ControlRow {
    const char* windowClass;
    const char* text;
    DWORD style;  // WS_CHILD is added; WS_VISIBLE is the row's to give
    DWORD exStyle;
    PixelRect place96;
    int id;
    FontRole font;
    HWND* handle = nullptr;  // where the window keeps the control, when it does
};

struct PlacedControl {
    HWND hwnd = nullptr;
    PixelRect place96;
    FontRole font = FontRole::Own;
};

// A window's controls as its layout gives them, and the DPI they are placed for.
struct WindowLayout {
    HWND window = nullptr;
    UINT dpi = 96;
    std::vector<PlacedControl> placed;
};

// Creates the row's control in the layout's window, after every control made
// before it in the Z order, which is also the Tab order, and keeps its place.
HWND CreateControl(WindowLayout& layout, const WindowFonts& fonts, const ControlRow& row);
// One control for each row, in the rows' order.
void CreateControls(WindowLayout& layout, const WindowFonts& fonts, std::span<const ControlRow> rows);

// WM_DPICHANGED: every placed control moved and sized for `dpi` and given the
// fonts made for it, which then replace `fonts`; the window then takes `windowRect`.
void FollowDpiChange(WindowLayout& layout, WindowFonts& fonts, UINT dpi, const RECT& windowRect);
