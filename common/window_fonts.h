#pragma once
// The fonts the controls of every window of both programs are drawn with, made
// for one DPI.

#include "common/win_handles.h"

#include <windows.h>

// Which of its window's fonts a control takes; Own leaves it the one its class gives it.
enum class FontRole { Normal, Semibold, Title, Mono, Own };

// They live as long as a control uses them: until the message loop has ended,
// or until every control has taken the fonts of a new DPI.
struct WindowFonts {
    UniqueFont normal;
    UniqueFont semibold;
    UniqueFont title;
    UniqueFont mono;
};

WindowFonts MakeWindowFonts(UINT dpi);
// Null for FontRole::Own.
HFONT FontOf(const WindowFonts& fonts, FontRole role);
