#pragma once
// Window layouts are written in pixels at 96 DPI; a per-monitor DPI aware
// window turns each coordinate, size and font height into pixels of the
// monitor it is on with this. It rounds to the nearest pixel, halves away from
// zero, as MulDiv does: a font's negative height scales as its size does.

inline int ScaleForDpi(int pixels, unsigned dpi) {
    const long long product = static_cast<long long>(pixels) * dpi;
    return static_cast<int>((product + (product < 0 ? -48 : 48)) / 96);
}
