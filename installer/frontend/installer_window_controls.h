#pragma once
// The installer window's controls, created from one table.

#include "common/control_placement.h"
#include "common/win_handles.h"
#include "installer/frontend/installer_window_texts.h"

#include <windows.h>

#include <vector>

// The four fonts of the window; they live until the message loop has ended.
struct InstallerFonts {
    UniqueFont regular;
    UniqueFont semibold;
    UniqueFont bold;
    UniqueFont log;
};

// The fonts for a window at this DPI.
InstallerFonts CreateInstallerFonts(UINT dpi);

struct InstallerControls {
    HWND isoBox = nullptr;
    HWND destBox = nullptr;
    HWND statusLabel = nullptr;
    HWND progressBar = nullptr;
    HWND logBox = nullptr;
    HWND launchBox = nullptr;
    HWND startButton = nullptr;
    HWND cancelButton = nullptr;
    std::vector<PlacedControl> placed;
};

// Creates every control in reading order (which is also the Tab order), scaled
// from the table's 96-DPI values to the window's DPI, sets the bar's range,
// ticks the launch box and disables Cancel.
InstallerControls CreateInstallerControls(HWND window, const InstallerFonts& fonts, const InstallerWindowTexts& texts,
                                          const std::string& isoText, const std::string& destText, UINT dpi);
// Moves and sizes every control for a new DPI and gives it the new fonts.
void PlaceInstallerControls(const InstallerControls& controls, const InstallerFonts& fonts, UINT dpi);
