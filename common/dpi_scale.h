#pragma once
// Window layouts are written in pixels at 96 DPI; a per-monitor DPI aware
// window turns each coordinate, size and font height into pixels of the
// monitor it is on with this, rounding to the nearest pixel.

#include <windows.h>

inline int ScaleForDpi(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), 96); }
