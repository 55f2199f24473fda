#include "tests/launcher/ui/launcher_session.h"

#include "launcher/ui/control_ids.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

LauncherSession::LauncherSession(const std::string& settings, const std::string& arguments) {
    const std::string exe = game_ / "Settings.exe";
    if (!CopyFileA((TestBinDir() + "\\ZelvorLauncher.exe").c_str(), exe.c_str(), FALSE)) {
        ADD_FAILURE() << "cannot copy the launcher";
        return;
    }
    if (!settings.empty()) WriteFileBytes(game_ / "velmora2010.toml", settings);

    std::string command_line = "\"" + exe + "\" " + arguments;
    // Standard handles on NUL: a program the launcher opens (a folder window)
    // may outlive the test and must not hold the test's output open.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    UniqueFileHandle nul(CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                                     OPEN_EXISTING, 0, nullptr));
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = startup.hStdOutput = startup.hStdError = nul.get();
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, game_.path().c_str(),
                        &startup, &info)) {
        ADD_FAILURE() << "cannot start the launcher (error " << GetLastError() << ")";
        return;
    }
    CloseHandle(info.hThread);
    process_.reset(info.hProcess);
    process_id_ = info.dwProcessId;
    window_ = WaitForProcessWindow(process_id_, kLauncherWindowClass);
    if (!window_) ADD_FAILURE() << "the launcher window did not appear";
}

LauncherSession::~LauncherSession() {
    if (!process_) return;
    if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) {
        close();
        if (WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT) TerminateProcess(process_.get(), 1);
    }
}

DWORD LauncherSession::close() {
    if (window_) PostMessageA(window_, WM_CLOSE, 0, 0);
    DWORD exit_code = STILL_ACTIVE;
    if (WaitForSingleObject(process_.get(), 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process_.get(), &exit_code);
    return exit_code;
}
