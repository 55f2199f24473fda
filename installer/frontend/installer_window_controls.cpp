#include "installer/frontend/installer_window_controls.h"

#include "installer/frontend/installer_window_win32.h"

#include <commctrl.h>

InstallerControls CreateInstallerControls(HWND window, UINT dpi, const WindowFonts& fonts,
                                          const InstallerWindowTexts& texts, const std::string& isoText,
                                          const std::string& destText) {
    InstallerControls controls;
    controls.layout.window = window;
    controls.layout.dpi = dpi;
    // Labels show "&" as itself; every control a user can reach takes part in Tab.
    constexpr DWORD kLabel = WS_VISIBLE | SS_NOPREFIX;
    constexpr DWORD kBox = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
    constexpr DWORD kSunken = WS_EX_CLIENTEDGE;
    // The description has room for three lines: the offline text needs them.
    // The rows below it sit lower by that much, and the log box is shorter.
    constexpr int kThirdLine = 18;
    using enum FontRole;
    const ControlRow rows[] = {
        {"STATIC", texts.header.c_str(), kLabel, 0, {20, 15, 580, 26}, 0, Title},
        {"STATIC", texts.description.c_str(), kLabel, 0, {20, 44, 600, 34 + kThirdLine}, 0, Normal},
        {"STATIC", "Select 2010 Korvel Velmora ISO Image:", kLabel, 0, {20, 86 + kThirdLine, 350, 18}, 0, Semibold},
        {"EDIT",
         isoText.c_str(),
         kBox,
         kSunken,
         {20, 106 + kThirdLine, 490, 24},
         IDC_ISO_PATH,
         Normal,
         &controls.isoBox},
        {"BUTTON", "Browse...", kButton, 0, {520, 106 + kThirdLine, 100, 24}, IDC_BROWSE_ISO, Normal},
        {"STATIC", "Installation Folder:", kLabel, 0, {20, 140 + kThirdLine, 350, 18}, 0, Semibold},
        {"EDIT",
         destText.c_str(),
         kBox,
         kSunken,
         {20, 160 + kThirdLine, 490, 24},
         IDC_DEST_PATH,
         Normal,
         &controls.destBox},
        {"BUTTON", "Browse...", kButton, 0, {520, 160 + kThirdLine, 100, 24}, IDC_BROWSE_DEST, Normal},
        {"STATIC",
         texts.firstStatus.c_str(),
         kLabel,
         0,
         {20, 199 + kThirdLine, 600, 20},
         0,
         Normal,
         &controls.statusLabel},
        {PROGRESS_CLASSA,
         "",
         WS_VISIBLE | PBS_SMOOTH,
         0,
         {20, 222 + kThirdLine, 600, 22},
         0,
         Own,
         &controls.progressBar},
        {"STATIC", "Installation Diagnostics & Output:", kLabel, 0, {20, 254 + kThirdLine, 300, 18}, 0, Semibold},
        {"EDIT",
         "",
         WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE,
         kSunken,
         {20, 274 + kThirdLine, 600, 250 - kThirdLine},
         0,
         Mono,
         &controls.logBox},
        {"BUTTON",
         "Launch Settings Launcher after installation",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
         0,
         {20, 534, 450, 22},
         0,
         Normal,
         &controls.launchBox},
        {"BUTTON",
         texts.startButton.c_str(),
         kButton,
         0,
         {20, 564, 200, 38},
         IDC_START,
         Semibold,
         &controls.startButton},
        {"BUTTON", "Cancel", kButton, 0, {230, 564, 110, 38}, IDC_CANCEL, Normal, &controls.cancelButton},
        {"BUTTON", "Copy Diagnostics", kButton, 0, {480, 564, 140, 38}, IDC_COPY_DIAGNOSTICS, Normal},
    };
    CreateControls(controls.layout, fonts, rows);
    SendMessageA(controls.progressBar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(controls.launchBox, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(controls.cancelButton, FALSE);
    return controls;
}
