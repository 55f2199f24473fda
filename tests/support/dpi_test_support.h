#pragma once
// What the DPI tests of both windows share: the window's controls with their
// places, the check that each control is scaled, and the prefix's DPI for the
// programs started while it is set.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

struct PlacedChild {
    HWND hwnd;
    RECT rect;  // in the window's client coordinates
    std::string windowClass;
};

// The window's own controls in their order, which is the same in every run.
std::vector<PlacedChild> ChildPlaces(HWND window);

SIZE WindowSize(HWND window);

// Each control at `scale` percent of its place at 96 DPI, within a pixel of
// rounding either way (two for its size). A control of `now` for which
// `fontSized` holds has a height that follows its font: that is only within a
// fifth. The controls of `at96` may be gone (a program started before).
void ExpectScaled(const std::vector<PlacedChild>& at96, const std::vector<PlacedChild>& now, int scale,
                  const std::function<bool(const PlacedChild&)>& fontSized = {});

// Each control exactly where it was.
void ExpectSamePlaces(const std::vector<PlacedChild>& before, const std::vector<PlacedChild>& now);

// Sets the prefix's DPI for programs started from now on; back to 96 when it goes.
class PrefixDpi {
public:
    explicit PrefixDpi(DWORD dpi);
    ~PrefixDpi();
    PrefixDpi(const PrefixDpi&) = delete;
    PrefixDpi& operator=(const PrefixDpi&) = delete;
};
