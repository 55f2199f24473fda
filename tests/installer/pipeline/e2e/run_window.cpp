#include "tests/installer/pipeline/e2e/run_window.h"

#include "installer/log/install_log.h"
#include "installer/pipeline/install_pipeline.h"
#include "installer/pipeline/installer_messages.h"
#include "installer/core/install_state.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <thread>

Recorded recorded;
std::function<void(int)> atPosition;

namespace {

WNDPROC progressProc = nullptr;
WNDPROC statusProc = nullptr;

LRESULT CALLBACK RecordProgress(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == PBM_SETPOS) {
        recorded.positions.push_back(static_cast<int>(wParam));
        if (atPosition) atPosition(static_cast<int>(wParam));
    }
    return CallWindowProcA(progressProc, window, message, wParam, lParam);
}

LRESULT CALLBACK RecordStatus(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) recorded.statuses.push_back(reinterpret_cast<const char*>(lParam));
    return CallWindowProcA(statusProc, window, message, wParam, lParam);
}

LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INSTALL_FINISHED) {
        recorded.finished = true;
        recorded.outcome = static_cast<int32_t>(static_cast<uint32_t>(wParam));
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

RunWindow::RunWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = MainProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "InstallRunWindow";
    RegisterClassA(&windowClass);
    main_ = CreateWindowExA(0, "InstallRunWindow", "run", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    progress_ = CreateWindowExA(0, PROGRESS_CLASSA, "", WS_CHILD, 0, 0, 200, 20, main_, nullptr, nullptr, nullptr);
    SendMessageA(progress_, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    status_ = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 30, 200, 20, main_, nullptr, nullptr, nullptr);
    progressProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(progress_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordProgress)));
    statusProc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(status_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordStatus)));
    recorded = Recorded{};
    AttachLogControls(nullptr, status_, progress_);
    installerWindow = main_;
}

RunWindow::~RunWindow() {
    AttachLogControls(nullptr, nullptr, nullptr);
    installerWindow = nullptr;
    atPosition = nullptr;
    DestroyWindow(main_);
}

void RunWindow::Run(const std::string& iso, const std::string& dest, const std::function<void()>& tick) {
    int32_t returned = 0x7ffe;
    std::thread worker([iso, dest, &returned] { returned = RunInstall(iso, dest); });
    const ULONGLONG deadline = GetTickCount64() + 240000;
    while (!recorded.finished && GetTickCount64() < deadline) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        if (tick) tick();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    // A run that did not end in time is cancelled, so that the test ends.
    if (!recorded.finished) cancelRequested.store(true);
    worker.join();
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    // The headless run exits with what RunInstall returns: it must be what the window got.
    if (recorded.finished) {
        EXPECT_EQ(returned, recorded.outcome);
    }
}
