#pragma once
// A window program started by a test, with its first window of a class found;
// closed as the user would (and, if need be, ended) when the object goes.

#include "common/win_handles.h"

#include <windows.h>

#include <string>

class ProgramWindow {
public:
    ProgramWindow() = default;
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // Starts the command line in `folder` with its standard handles on NUL (a
    // program it opens may outlive the test and must not hold the test's
    // output open) and waits for the window; a test failure when either fails.
    // environment: a whole block for CreateProcess, or empty for the test's own.
    void Start(const std::string& commandLine, const std::string& folder, const char* windowClass,
               std::string environment = {});

    HWND window() const { return window_; }
    DWORD processId() const { return processId_; }
    HANDLE process() const { return process_.get(); }

    // Closes the window; the process's exit code, or STILL_ACTIVE when it has
    // not ended within the time-out.
    DWORD Close(DWORD timeoutMs = 10000);
    DWORD WaitForExit(DWORD timeoutMs);

private:
    UniqueHandle process_;
    DWORD processId_ = 0;
    HWND window_ = nullptr;
};
