#include "common/top_window.h"

void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, HICON icon) {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = icon;
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

std::optional<PixelRect> WorkArea(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(monitor, &info)) return std::nullopt;
    const RECT& work = info.rcWork;
    return PixelRect{work.left, work.top, work.right - work.left, work.bottom - work.top};
}

void CentreInWorkArea(HWND window, int width, int height) {
    const std::optional<PixelRect> work = WorkArea(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY));
    if (!work) return;
    const PixelRect place = CentredInWorkArea(width, height, *work);
    SetWindowPos(window, nullptr, place.x, place.y, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool RestoreFocusOnActivate(HWND window, WPARAM wparam, HWND& kept, HWND fallback) {
    if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) kept = focus;
        return false;
    }
    HWND target = kept && IsWindow(kept) && IsWindowVisible(kept) && IsWindowEnabled(kept) ? kept : fallback;
    if (!target) return false;
    SetFocus(target);
    return true;
}
