#pragma once
// The installer window's controls, created from one table.

#include "common/win_handles.h"
#include "installer/frontend/installer_window_texts.h"

#include <windows.h>

// The four fonts of the window; they live until the message loop has ended.
struct InstallerFonts {
    UniqueFont regular;
    UniqueFont semibold;
    UniqueFont bold;
    UniqueFont log;
};

InstallerFonts CreateInstallerFonts();

struct InstallerControls {
    HWND isoBox = nullptr;
    HWND destBox = nullptr;
    HWND statusLabel = nullptr;
    HWND progressBar = nullptr;
    HWND logBox = nullptr;
    HWND launchBox = nullptr;
    HWND startButton = nullptr;
    HWND cancelButton = nullptr;
};

// Creates every control in reading order (which is also the Tab order), sets
// the bar's range, ticks the launch box and disables Cancel.
InstallerControls CreateInstallerControls(HWND window, const InstallerFonts& fonts, const InstallerWindowTexts& texts,
                                          const std::string& isoText, const std::string& destText);
