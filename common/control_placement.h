#pragma once
// Both windows are laid out in pixels at 96 DPI. Each keeps its controls as
// laid out and places them again when it moves to a monitor of another DPI.

#include <windows.h>

#include <span>

// A placed control's font when it keeps the one its class gives it.
inline constexpr int kOwnFont = -1;

// A control as its window's layout gives it: the rectangle at 96 DPI and the
// position of its font in the window's font list.
struct PlacedControl {
    HWND hwnd = nullptr;
    RECT rect96{};
    int font = kOwnFont;
};

// Moves and sizes every control for `dpi` and gives it its font from `fonts`,
// which are made for that DPI.
void PlaceControls(std::span<const PlacedControl> controls, std::span<const HFONT> fonts, UINT dpi);
