#include "tests/support/program_window.h"

#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

void ProgramWindow::Start(const std::string& commandLine, const std::string& folder, const char* windowClass,
                          std::string environment) {
    std::string line = commandLine;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    UniqueFileHandle nul(CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.get();
    PROCESS_INFORMATION info{};
    // Under load Wine now and then refuses a start with ERROR_INTERNAL_ERROR,
    // and the same start succeeds a moment later.
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0,
                           environment.empty() ? nullptr : environment.data(), folder.c_str(), &startup, &info)) {
            error = ERROR_SUCCESS;
            break;
        }
        error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR) break;
        Sleep(100);
    }
    if (error != ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot start " << commandLine << " (error " << error << ")";
        return;
    }
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    processId_ = info.dwProcessId;
    window_ = WaitForProcessWindow(processId_, windowClass);
    if (!window_) ADD_FAILURE() << "no " << windowClass << " window appeared for " << commandLine;
}

ProgramWindow::~ProgramWindow() {
    if (!process_) return;
    if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT && Close() == STILL_ACTIVE) {
        TerminateProcess(process_.get(), 1);
        WaitForSingleObject(process_.get(), 5000);
    }
}

DWORD ProgramWindow::Close(DWORD timeoutMs) {
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs);
}

DWORD ProgramWindow::WaitForExit(DWORD timeoutMs) {
    DWORD exitCode = STILL_ACTIVE;
    if (WaitForSingleObject(process_.get(), timeoutMs) == WAIT_OBJECT_0) GetExitCodeProcess(process_.get(), &exitCode);
    return exitCode;
}
