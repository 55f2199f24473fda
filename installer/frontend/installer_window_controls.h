#pragma once
// The installer window's controls, created from one table.

#include "common/control_builder.h"
#include "common/window_fonts.h"
#include "installer/frontend/installer_window.h"

#include <windows.h>

#include <string>

struct InstallerControls {
    HWND isoBox = nullptr;
    HWND destBox = nullptr;
    HWND statusLabel = nullptr;
    HWND progressBar = nullptr;
    HWND logBox = nullptr;
    HWND launchBox = nullptr;
    HWND startButton = nullptr;
    HWND cancelButton = nullptr;
    WindowLayout layout;
};

// Creates every control in `window` in reading order (which is also the Tab
// order), scaled from the table's 96-DPI values to `dpi`, sets the bar's
// range, ticks the launch box and disables Cancel.
InstallerControls CreateInstallerControls(HWND window, UINT dpi, const WindowFonts& fonts,
                                          const InstallerWindowTexts& texts, const std::string& isoText,
                                          const std::string& destText);
