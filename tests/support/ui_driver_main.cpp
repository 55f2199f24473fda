// ui_driver.exe COMMAND...: drives the launcher window from scripts (screenshots). Commands: tab N | check ID 0|1 | select ID N |
// click ID | close. Exits 0 when every command found its control.
// ui_driver.exe trust CA.der: adds a test CA to the prefix's trusted roots (before the launcher starts).
#include "launcher/ui/control_ids.h"
#include "tests/support/ui_driver.h"
#include "tests/support/win_test_support.h"

#include <wincrypt.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: ui_driver tab N | check ID 0|1 | select ID N | click ID | close\n");
        return 2;
    }
    if (std::string(argv[1]) == "trust" && argc == 3) {
        const std::string der = ReadFileBytes(argv[2]);
        return !der.empty() && CertAddEncodedCertificateToSystemStoreA(
                                   "Root", reinterpret_cast<const BYTE*>(der.data()), static_cast<DWORD>(der.size()))
                   ? 0
                   : 1;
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
