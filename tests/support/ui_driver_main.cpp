// ui_driver.exe COMMAND...: drives the launcher window from scripts (screenshots). Commands: tab N | check ID 0|1 |
// select ID N | click ID | close. Exits 0 when every command found its control. ui_driver.exe trust CA.der: adds a test
// CA to the prefix's trusted roots (before the launcher starts). ui_driver.exe dark-colours: sets dark system colours
// for the programs the session starts after it. ui_driver.exe installer COMMAND...: drives the installer window
// instead. Commands: type ID TEXT | click ID | launch-box 0|1 | wait-box | answer ID | close; wait-box waits up to
// three minutes for a message box.
#include "installer/frontend/installer_window_win32.h"
#include "launcher/ui/control_ids.h"
#include "tests/support/ui_driver.h"
#include "tests/support/win_test_support.h"

#include <wincrypt.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

HWND FindInstallerWindow() {
    HWND window = nullptr;
    for (int tries = 0; tries < 300 && !window; ++tries, Sleep(50))
        window = FindWindowA(kInstallerWindowClass, nullptr);
    return window;
}

// The launch box is the installer window's only check box.
HWND LaunchBox(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // The button type is a number in the low style bits, not a set of flags, so it is masked
        // out and compared whole.
        if ((GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX) return child;
    }
    return nullptr;
}

// Runs the commands in order and stops at the first failure, leaving earlier ones done: 1 for a
// missing window or message box, 2 for an unknown command.
int DriveInstaller(int argc, char** argv) {
    HWND window = FindInstallerWindow();
    if (!window) {
        std::fprintf(stderr, "no installer window\n");
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    for (int i = 2; i < argc; ++i) {
        const std::string command = argv[i];
        // Takes the next argument and moves `i` past it, so the loop resumes after the operands:
        // with `type` at 2, the ID is 3, the text 4 and the next command 5. A missing operand is
        // empty, which atoi reads as 0.
        const auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (command == "type") {
            // Read in its own statement because the order in which call arguments are evaluated is
            // not fixed, and the ID must come before the text.
            HWND box = GetDlgItem(window, std::atoi(next().c_str()));
            TypeText(box, next());
        } else if (command == "click") {
            ClickButtonOpeningDialog(GetDlgItem(window, std::atoi(next().c_str())));
        } else if (command == "launch-box") {
            SetChecked(LaunchBox(window), next() != "0");
        } else if (command == "wait-box") {
            if (!WaitForMessageBox(processId, 180000)) {
                std::fprintf(stderr, "no message box\n");
                return 1;
            }
            continue;
        } else if (command == "answer") {
            HWND box = WaitForMessageBox(processId);
            if (!box) {
                std::fprintf(stderr, "no message box to answer\n");
                return 1;
            }
            AnswerMessageBox(box, std::atoi(next().c_str()));
            // Until the old box is gone, a following wait-box or answer could find it again.
            WaitForWindowGone(box);
        } else if (command == "close") {
            PostMessageA(window, WM_CLOSE, 0, 0);
            WaitForWindowGone(window);
            // The window is closing, so the idle check below is skipped.
            continue;
        } else {
            std::fprintf(stderr, "unknown command %s\n", command.c_str());
            return 2;
        }
        WaitUntilIdle(window);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "installer") return DriveInstaller(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_driver tab N | check ID 0|1 | select ID N | click ID | close\n");
        return 2;
    }
    if (std::string(argv[1]) == "trust" && argc == 3) {
        const std::string der = ReadFileBytes(argv[2]);
        return !der.empty() &&
                       CertAddEncodedCertificateToSystemStoreA("Root", reinterpret_cast<const BYTE*>(der.data()),
                                                               static_cast<DWORD>(der.size()))
                   ? 0
                   : 1;
    }
    if (std::string(argv[1]) == "dark-colours" && argc == 2) {
        SetSystemColours(kDarkSystemColours);
        return 0;
    }
    HWND window = nullptr;
    for (int tries = 0; tries < 300 && !window; ++tries, Sleep(50)) window = FindWindowA(kLauncherWindowClass, nullptr);
    if (!window) {
        std::fprintf(stderr, "no launcher window\n");
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string command = argv[i];
        const auto next = [&]() { return i + 1 < argc ? std::atoi(argv[++i]) : -1; };
        if (command == "tab") {
            SelectTab(GetDlgItem(window, kIdTabs), next());
        } else if (command == "check") {
            HWND box = GetDlgItem(window, next());
            SetChecked(box, next() != 0);
        } else if (command == "select") {
            HWND combo = GetDlgItem(window, next());
            SelectComboItem(combo, next());
        } else if (command == "click") {
            ClickButtonOpeningDialog(GetDlgItem(window, next()));
        } else if (command == "close") {
            PostMessageA(window, WM_CLOSE, 0, 0);
        } else {
            std::fprintf(stderr, "unknown command %s\n", command.c_str());
            return 2;
        }
        WaitUntilIdle(window);
    }
    return 0;
}
