#include "installer/frontend/installer_window_controls.h"

#include "installer/frontend/installer_window.h"

#include <commctrl.h>

namespace {

UniqueFont MakeFont(const char* face, int height, int weight) {
    return UniqueFont(CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, face));
}

enum class Font { None, Regular, Semibold, Bold, Log };

struct ControlRow {
    const char* windowClass;
    std::string text;
    DWORD style;
    int x, y, width, height;
    int id;
    Font font;
    HWND* handle;  // where the window keeps it, when it does
};

HFONT FontOf(const InstallerFonts& fonts, Font font) {
    switch (font) {
    case Font::Regular: return fonts.regular.get();
    case Font::Semibold: return fonts.semibold.get();
    case Font::Bold: return fonts.bold.get();
    case Font::Log: return fonts.log.get();
    case Font::None: break;
    }
    return nullptr;
}

}  // namespace

InstallerFonts CreateInstallerFonts() {
    return InstallerFonts{MakeFont("Segoe UI", -13, FW_NORMAL), MakeFont("Segoe UI", -13, FW_SEMIBOLD),
                          MakeFont("Segoe UI", -18, FW_BOLD), MakeFont("Consolas", -12, FW_NORMAL)};
}

InstallerControls CreateInstallerControls(HWND window, const InstallerFonts& fonts, const InstallerWindowTexts& texts,
                                          const std::string& isoText, const std::string& destText) {
    InstallerControls controls;
    // Labels show "&" as itself; every control a user can reach takes part in Tab.
    constexpr DWORD kLabel = SS_NOPREFIX;
    constexpr DWORD kBox = WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
    // The description has room for three lines: the offline text needs them.
    // The rows below it sit lower by that much, and the log box is shorter.
    constexpr int kLow = 18;
    const ControlRow rows[] = {
        {"STATIC", texts.header, kLabel, 20, 15, 580, 26, 0, Font::Bold, nullptr},
        {"STATIC", texts.description, kLabel, 20, 44, 600, 34 + kLow, 0, Font::Regular, nullptr},
        {"STATIC", "Select 2010 Korvel Velmora ISO Image:", kLabel, 20, 86 + kLow, 350, 18, 0, Font::Semibold,
         nullptr},
        {"EDIT", isoText, kBox, 20, 106 + kLow, 490, 24, IDC_ISO_PATH, Font::Regular, &controls.isoBox},
        {"BUTTON", "Browse...", kButton, 520, 106 + kLow, 100, 24, IDC_BROWSE_ISO, Font::Regular, nullptr},
        {"STATIC", "Installation Folder:", kLabel, 20, 140 + kLow, 350, 18, 0, Font::Semibold, nullptr},
        {"EDIT", destText, kBox, 20, 160 + kLow, 490, 24, IDC_DEST_PATH, Font::Regular, &controls.destBox},
        {"BUTTON", "Browse...", kButton, 520, 160 + kLow, 100, 24, IDC_BROWSE_DEST, Font::Regular, nullptr},
        {"STATIC", texts.firstStatus, kLabel, 20, 199 + kLow, 600, 20, 0, Font::Regular, &controls.statusLabel},
        {PROGRESS_CLASSA, "", PBS_SMOOTH, 20, 222 + kLow, 600, 22, 0, Font::None, &controls.progressBar},
        {"STATIC", "Installation Diagnostics & Output:", kLabel, 20, 254 + kLow, 300, 18, 0, Font::Semibold,
         nullptr},
        {"EDIT", "", WS_TABSTOP | WS_VSCROLL | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE, 20, 274 + kLow, 600,
         250 - kLow, 0, Font::Log, &controls.logBox},
        {"BUTTON", "Launch Settings Launcher after installation", WS_TABSTOP | BS_AUTOCHECKBOX, 20, 534, 450, 22, 0,
         Font::Regular, &controls.launchBox},
        {"BUTTON", texts.startButton, kButton, 20, 564, 200, 38, IDC_START, Font::Semibold, &controls.startButton},
        {"BUTTON", "Cancel", kButton, 230, 564, 110, 38, IDC_CANCEL, Font::Regular, &controls.cancelButton},
        {"BUTTON", "Copy Diagnostics", kButton, 480, 564, 140, 38, IDC_COPY_DIAGNOSTICS, Font::Regular, nullptr},
    };
    for (const ControlRow& row : rows) {
        const DWORD exStyle = std::string(row.windowClass) == "EDIT" ? WS_EX_CLIENTEDGE : 0;
        HWND control = CreateWindowExA(exStyle, row.windowClass, row.text.c_str(), WS_CHILD | WS_VISIBLE | row.style,
                                       row.x, row.y, row.width, row.height, window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), nullptr, nullptr);
        if (HFONT font = FontOf(fonts, row.font)) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        if (row.handle) *row.handle = control;
    }
    SendMessageA(controls.progressBar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(controls.launchBox, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(controls.cancelButton, FALSE);
    return controls;
}
