#pragma once
// A real installer program started from its package folder with its window
// found; closed (and, if need be, ended) when the session goes.

#include "installer/frontend/installer_window_win32.h"
#include "tests/support/program_window.h"
#include "tests/support/win_test_support.h"

#include <string>
#include <vector>

// A copy of an installer program, as ZelvorInstaller.exe, alone in a scratch package folder.
struct ScratchInstaller {
    TempDir folder;
    std::string exe = folder / "ZelvorInstaller.exe";
    explicit ScratchInstaller(const char* program = "ZelvorInstaller.exe");
};

class InstallerSession {
public:
    // exe: the installer in its package folder, which is also the working folder.
    // environment: NAME=value entries added to the program's environment.
    InstallerSession(const std::string& exe, const std::string& arguments,
                     const std::vector<std::string>& environment = {});

    HWND window() const { return program_.window(); }
    HWND control(int id) const { return GetDlgItem(window(), id); }
    std::string text(int id) const;
    DWORD processId() const { return program_.processId(); }
    HANDLE process() const { return program_.process(); }

    // The controls without an identifier, found by their class and place.
    HWND logBox() const;
    HWND statusLabel() const;
    HWND progressBar() const;
    HWND launchBox() const;

    // Clicks the button and returns the message box it opens, or null.
    HWND ClickForMessageBox(int id, DWORD timeoutMs = 10000) const;
    // Answers the box and waits until the window takes commands again.
    void Answer(HWND box, int button) const;

    // Closes the window as the user would; the process's exit code, or
    // STILL_ACTIVE when it has not ended within the time-out.
    DWORD close(DWORD timeoutMs = 10000) { return program_.Close(timeoutMs); }
    DWORD WaitForExit(DWORD timeoutMs) { return program_.WaitForExit(timeoutMs); }

private:
    ProgramWindow program_;
};

// The command line another process was started with.
std::string ProcessCommandLine(HANDLE process);
