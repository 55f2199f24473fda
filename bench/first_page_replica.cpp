// The fair reference of the launcher_start benchmark: what the launcher's first
// paint needs and no more. The window, its fonts and the controls of the
// Display page and the action rows at the launcher's places, with the tab
// strip, but no settings, no lists filled from the system and no other page.
#include <windows.h>
#include <commctrl.h>

namespace {

constexpr int kWidth = 620;
constexpr int kHeight = 700;

LRESULT CALLBACK replica_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HFONT font(const char* face, int height, int weight) {
    return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

HWND child(HWND parent, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, HFONT font) {
    HWND hwnd =
        CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr, nullptr, nullptr);
    SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return hwnd;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show_command) {
    INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = replica_proc;
    window_class.hInstance = instance;
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    window_class.lpszClassName = "FirstPageReplica";
    RegisterClassExA(&window_class);
    HWND window =
        CreateWindowExA(0, "FirstPageReplica", "replica", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2, (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2,
                        kWidth, kHeight, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    HFONT normal = font("Segoe UI", -13, FW_NORMAL);
    HFONT semibold = font("Segoe UI", -13, FW_SEMIBOLD);
    HFONT title = font("Segoe UI", -18, FW_BOLD);
    RECT client{};
    GetClientRect(window, &client);
    const int width = client.right;

    child(window, "STATIC", "2010 Korvel Velmora Ostrevia PC", SS_NOPREFIX, 12, 8, width - 24, 26, title);
    HWND tabs = child(window, WC_TABCONTROLA, "", WS_TABSTOP | WS_CLIPSIBLINGS, 10, 38, width - 20, 400, semibold);
    const char* const tab_names[] = {"Display", "Keyboard Controls", "Graphics && Upscaling", "Achievements"};
    for (int i = 0; i < 4; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(tab_names[i]);
        SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    // Seven labelled lists, the GPU note and the advanced check box.
    const char* const labels[] = {"Monitor Display:", "Display Resolution:", "Refresh Rate:",       "Window Mode:",
                                  "Vertical Sync:",   "User Language:",      "GPU / Graphics Card:"};
    int y = 70;
    for (const char* label : labels) {
        child(window, "STATIC", label, SS_NOPREFIX, 26, y + 4, 158, 20, semibold);
        child(window, "COMBOBOX", "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 190, y, width - 216, 200, normal);
        y += 30;
    }
    child(window, "STATIC", "NOTE: Changing GPU requires a restart.", SS_NOPREFIX, 26, y - 30 + 32, width - 52, 32,
          normal);
    child(window, "BUTTON", "Show Advanced Diagnostics && Workarounds", WS_TABSTOP | BS_AUTOCHECKBOX, 26, y + 36,
          width - 52, 22, normal);
    // The action rows below the tabs.
    const int third = (width - 20 - 20) / 3;
    y = 446;
    child(window, "STATIC", "", SS_NOTIFY | SS_CENTER, 10, y, width - 20, 22, semibold);
    y += 30;
    const char* const buttons[] = {"PLAY",
                                   "Save Settings",
                                   "Reset Defaults",
                                   "Open Logs Folder",
                                   "Open Saves Folder",
                                   "Install DLC / Squads",
                                   "Check for Updates"};
    for (int i = 0; i < 7; ++i) {
        const int row = i / 3;
        const int top = y + (row == 0 ? 0 : row == 1 ? 48 : 86);
        child(window, "BUTTON", buttons[i], WS_TABSTOP, 10 + (i % 3) * (third + 10), top, third, row == 0 ? 40 : 30,
              i < 2 ? semibold : normal);
    }
    child(window, "STATIC", "v0.8", SS_NOPREFIX, 10 + third + 10, y + 93, width - 30 - third, 20, normal);
    SetWindowPos(tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    ShowWindow(window, show_command);
    UpdateWindow(window);
    SetFocus(tabs);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
