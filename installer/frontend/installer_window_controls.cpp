#include "installer/frontend/installer_window_controls.h"

#include "common/dpi_scale.h"
#include "installer/frontend/installer_window.h"

#include <commctrl.h>

#include <array>

namespace {

UniqueFont MakeFont(const char* face, int height, int weight, UINT dpi) {
    return UniqueFont(CreateFontA(ScaleForDpi(height, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, 0, face));
}

// Positions in FontList.
enum InstallerFont : int { kRegular, kSemibold, kBold, kLog };

std::array<HFONT, 4> FontList(const InstallerFonts& fonts) {
    return {fonts.regular.get(), fonts.semibold.get(), fonts.bold.get(), fonts.log.get()};
}

struct ControlRow {
    const char* windowClass;
    std::string text;
    DWORD style;
    int x, y, width, height;
    int id;
    int font;      // an InstallerFont, or kOwnFont
    HWND* handle;  // where the window keeps it, when it does
};

}  // namespace

InstallerFonts CreateInstallerFonts(UINT dpi) {
    return InstallerFonts{MakeFont("Segoe UI", -13, FW_NORMAL, dpi), MakeFont("Segoe UI", -13, FW_SEMIBOLD, dpi),
                          MakeFont("Segoe UI", -18, FW_BOLD, dpi), MakeFont("Consolas", -12, FW_NORMAL, dpi)};
}

InstallerControls CreateInstallerControls(HWND window, const InstallerFonts& fonts, const InstallerWindowTexts& texts,
                                          const std::string& isoText, const std::string& destText, UINT dpi) {
    InstallerControls controls;
    // Labels show "&" as itself; every control a user can reach takes part in Tab.
    constexpr DWORD kLabel = SS_NOPREFIX;
    constexpr DWORD kBox = WS_TABSTOP | ES_AUTOHSCROLL;
    constexpr DWORD kButton = WS_TABSTOP | BS_PUSHBUTTON;
    // The description has room for three lines: the offline text needs them.
    // The rows below it sit lower by that much, and the log box is shorter.
    constexpr int kThirdLine = 18;
    const ControlRow rows[] = {
        {"STATIC", texts.header, kLabel, 20, 15, 580, 26, 0, kBold, nullptr},
        {"STATIC", texts.description, kLabel, 20, 44, 600, 34 + kThirdLine, 0, kRegular, nullptr},
        {"STATIC", "Select 2010 Korvel Velmora ISO Image:", kLabel, 20, 86 + kThirdLine, 350, 18, 0, kSemibold,
         nullptr},
        {"EDIT", isoText, kBox, 20, 106 + kThirdLine, 490, 24, IDC_ISO_PATH, kRegular, &controls.isoBox},
        {"BUTTON", "Browse...", kButton, 520, 106 + kThirdLine, 100, 24, IDC_BROWSE_ISO, kRegular, nullptr},
        {"STATIC", "Installation Folder:", kLabel, 20, 140 + kThirdLine, 350, 18, 0, kSemibold, nullptr},
        {"EDIT", destText, kBox, 20, 160 + kThirdLine, 490, 24, IDC_DEST_PATH, kRegular, &controls.destBox},
        {"BUTTON", "Browse...", kButton, 520, 160 + kThirdLine, 100, 24, IDC_BROWSE_DEST, kRegular, nullptr},
        {"STATIC", texts.firstStatus, kLabel, 20, 199 + kThirdLine, 600, 20, 0, kRegular, &controls.statusLabel},
        {PROGRESS_CLASSA, "", PBS_SMOOTH, 20, 222 + kThirdLine, 600, 22, 0, kOwnFont, &controls.progressBar},
        {"STATIC", "Installation Diagnostics & Output:", kLabel, 20, 254 + kThirdLine, 300, 18, 0, kSemibold,
         nullptr},
        {"EDIT", "", WS_TABSTOP | WS_VSCROLL | ES_READONLY | ES_AUTOVSCROLL | ES_MULTILINE, 20, 274 + kThirdLine, 600,
         250 - kThirdLine, 0, kLog, &controls.logBox},
        {"BUTTON", "Launch Settings Launcher after installation", WS_TABSTOP | BS_AUTOCHECKBOX, 20, 534, 450, 22, 0,
         kRegular, &controls.launchBox},
        {"BUTTON", texts.startButton, kButton, 20, 564, 200, 38, IDC_START, kSemibold, &controls.startButton},
        {"BUTTON", "Cancel", kButton, 230, 564, 110, 38, IDC_CANCEL, kRegular, &controls.cancelButton},
        {"BUTTON", "Copy Diagnostics", kButton, 480, 564, 140, 38, IDC_COPY_DIAGNOSTICS, kRegular, nullptr},
    };
    for (const ControlRow& row : rows) {
        const DWORD exStyle = std::string(row.windowClass) == "EDIT" ? WS_EX_CLIENTEDGE : 0;
        HWND control = CreateWindowExA(exStyle, row.windowClass, row.text.c_str(), WS_CHILD | WS_VISIBLE | row.style,
                                       ScaleForDpi(row.x, dpi), ScaleForDpi(row.y, dpi), ScaleForDpi(row.width, dpi),
                                       ScaleForDpi(row.height, dpi), window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(row.id)), nullptr, nullptr);
        if (row.font != kOwnFont) {
            SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontList(fonts)[row.font]), TRUE);
        }
        if (row.handle) *row.handle = control;
        controls.placed.push_back({control, {row.x, row.y, row.x + row.width, row.y + row.height}, row.font});
    }
    SendMessageA(controls.progressBar, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
    SendMessageA(controls.launchBox, BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(controls.cancelButton, FALSE);
    return controls;
}

void PlaceInstallerControls(const InstallerControls& controls, const InstallerFonts& fonts, UINT dpi) {
    PlaceControls(controls.placed, FontList(fonts), dpi);
}
