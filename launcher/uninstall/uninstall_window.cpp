#include "launcher/uninstall/uninstall_window.h"

#include "common/dpi_scale.h"
#include "common/win_handles.h"

namespace {

struct QuestionState {
    UninstallChoice choice = UninstallChoice::keep_everything;
};

void answer(HWND window, UninstallChoice choice) {
    auto* state = reinterpret_cast<QuestionState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    state->choice = choice;
    DestroyWindow(window);
    // Ends the question's loop, also when the click came as a message sent
    // from another thread, which GetMessage handles without returning.
    PostQuitMessage(0);
}

void on_command(HWND window, int id) {
    if (id == uninstall_id_yes) {
        const bool cache = IsDlgButtonChecked(window, uninstall_id_cache) == BST_CHECKED;
        answer(window, cache ? UninstallChoice::remove_game_and_cache : UninstallChoice::remove_game);
    } else if (id == uninstall_id_no || id == IDCANCEL) {
        answer(window, UninstallChoice::keep_everything);
    }
}

LRESULT CALLBACK question_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return 0;
    }
    case WM_COMMAND:
        on_command(window, LOWORD(wparam));
        return 0;
    case WM_CLOSE:
        answer(window, UninstallChoice::keep_everything);
        return 0;
    default:
        return DefWindowProcA(window, message, wparam, lparam);
    }
}

// `place` holds left, top, width and height at 96 DPI.
HWND add_control(HWND parent, const char* kind, const std::string& text, DWORD style, int id, RECT place,
                 HFONT font, UINT dpi) {
    HWND control = CreateWindowExA(0, kind, text.c_str(), WS_CHILD | WS_VISIBLE | style, ScaleForDpi(place.left, dpi),
                                   ScaleForDpi(place.top, dpi), ScaleForDpi(place.right, dpi),
                                   ScaleForDpi(place.bottom, dpi), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    return control;
}

}  // namespace

UninstallChoice ask_uninstall(HINSTANCE instance, const std::string& question, const std::string& cache_label,
                              uint64_t cache_bytes) {
    WNDCLASSA window_class{};
    window_class.lpfnWndProc = question_procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursor(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = uninstall_window_class;
    RegisterClassA(&window_class);

    QuestionState state;
    // The window opens on the primary monitor; the launcher's font at its DPI.
    const UINT dpi = GetDpiForSystem();
    const UniqueFont font_owner(CreateFontA(ScaleForDpi(-13, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                            DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                            CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Segoe UI"));
    const HFONT font = font_owner.get();
    HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, uninstall_window_class, "Remove 2010 Korvel Velmora Ostrevia",
                                  WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, ScaleForDpi(600, dpi),
                                  ScaleForDpi(240, dpi), nullptr, nullptr, instance, &state);
    if (!window) return UninstallChoice::keep_everything;
    add_control(window, "STATIC", question, 0, -1, {16, 12, 560, 90}, font, dpi);
    HWND cache = add_control(window, "BUTTON", cache_label, BS_AUTOCHECKBOX | WS_TABSTOP, uninstall_id_cache,
                             {16, 108, 560, 24}, font, dpi);
    if (cache_bytes == 0) EnableWindow(cache, FALSE);
    add_control(window, "BUTTON", "Yes", BS_PUSHBUTTON | WS_TABSTOP, uninstall_id_yes, {376, 150, 90, 28}, font, dpi);
    HWND no = add_control(window, "BUTTON", "No", BS_DEFPUSHBUTTON | WS_TABSTOP, uninstall_id_no, {476, 150, 90, 28},
                          font, dpi);
    ShowWindow(window, SW_SHOWNORMAL);
    // No is the safe answer to a stray Enter.
    SetFocus(no);

    MSG message;
    // Until the answer's quit message, so that none is left for the message boxes after it.
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return state.choice;
}
