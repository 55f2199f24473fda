#pragma once
// The window controls the installer window gives the log, for the tests that
// check what reaches them.

#include "installer/log/install_log.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

inline std::string WindowText(HWND window) {
    std::string text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A hidden window holding the log box, the status line and the progress bar,
// attached to the log for the object's lifetime.
struct LogControls {
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
    HWND box = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE | ES_READONLY | WS_VSCROLL, 0, 0, 600, 300,
                               parent, nullptr, nullptr, nullptr);
    HWND status = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 300, 600, 20, parent, nullptr, nullptr, nullptr);
    HWND bar = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 320, 600, 20, parent, nullptr, nullptr, nullptr);
    LogControls() { AttachLogControls(box, status, bar); }
    ~LogControls() {
        AttachLogControls(nullptr, nullptr, nullptr);
        DestroyWindow(parent);
    }
    LogControls(const LogControls&) = delete;
    LogControls& operator=(const LogControls&) = delete;
    int Position() const { return static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0)); }
};
