#include "launcher/uninstall/uninstall_window.h"

#include "common/control_builder.h"
#include "common/dpi_scale.h"
#include "common/top_window.h"
#include "common/window_fonts.h"

namespace {

struct QuestionState {
    UninstallChoice choice = UninstallChoice::keep_everything;
    WindowLayout layout;
    // Made for the window's DPI, and anew when it changes.
    WindowFonts fonts;
};

QuestionState& state_of(HWND window) {
    return *reinterpret_cast<QuestionState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void answer(HWND window, UninstallChoice choice) {
    state_of(window).choice = choice;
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
    case WM_COMMAND: on_command(window, LOWORD(wparam)); return 0;
    case WM_CLOSE: answer(window, UninstallChoice::keep_everything); return 0;
    case WM_DPICHANGED: {
        QuestionState& state = state_of(window);
        FollowDpiChange(state.layout, state.fonts, LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        return 0;
    }
    default: return DefWindowProcA(window, message, wparam, lparam);
    }
}

}  // namespace

UninstallChoice ask_uninstall(HINSTANCE instance, const std::string& question, const std::string& cache_label,
                              uint64_t cache_bytes) {
    RegisterWindowClass(instance, uninstall_window_class, question_procedure, nullptr);

    QuestionState state;
    constexpr int width = 600;
    constexpr int height = 240;
    HWND window = CreateWindowExA(WS_EX_DLGMODALFRAME, uninstall_window_class, "Remove 2010 Korvel Velmora Ostrevia",
                                  WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, width, height, nullptr,
                                  nullptr, instance, &state);
    if (!window) return UninstallChoice::keep_everything;
    // The sizes are at 96 DPI: the window takes its monitor's DPI before
    // anything is placed in it, centred on the work area as the result box is.
    const UINT dpi = GetDpiForWindow(window);
    CentreInWorkArea(window, ScaleForDpi(width, dpi), ScaleForDpi(height, dpi));
    state.layout = {window, dpi, {}};
    state.fonts = MakeWindowFonts(dpi);
    HWND cache = nullptr;
    HWND no = nullptr;
    constexpr DWORD button = WS_VISIBLE | WS_TABSTOP;
    using enum FontRole;
    const ControlRow rows[] = {
        {"STATIC", question.c_str(), WS_VISIBLE, 0, {16, 12, 560, 90}, -1, Normal},
        {"BUTTON",
         cache_label.c_str(),
         button | BS_AUTOCHECKBOX,
         0,
         {16, 108, 560, 24},
         uninstall_id_cache,
         Normal,
         &cache},
        {"BUTTON", "Yes", button | BS_PUSHBUTTON, 0, {376, 150, 90, 28}, uninstall_id_yes, Normal},
        // No is the safe answer to a stray Enter.
        {"BUTTON", "No", button | BS_DEFPUSHBUTTON, 0, {476, 150, 90, 28}, uninstall_id_no, Normal, &no},
    };
    CreateControls(state.layout, state.fonts, rows);
    if (cache_bytes == 0) EnableWindow(cache, FALSE);
    ShowWindow(window, SW_SHOWNORMAL);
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
