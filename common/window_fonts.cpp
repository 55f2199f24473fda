#include "common/window_fonts.h"

#include "common/dpi_scale.h"

namespace {

// `height` is the character height at 96 DPI, given negative as CreateFont takes it.
UniqueFont MakeFont(const char* face, int height, int weight, UINT dpi) {
    return UniqueFont(CreateFontA(ScaleForDpi(height, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                  DEFAULT_PITCH | FF_DONTCARE, face));
}

}  // namespace

WindowFonts MakeWindowFonts(UINT dpi) {
    return {MakeFont("Segoe UI", -13, FW_NORMAL, dpi), MakeFont("Segoe UI", -13, FW_SEMIBOLD, dpi),
            MakeFont("Segoe UI", -18, FW_BOLD, dpi), MakeFont("Consolas", -12, FW_NORMAL, dpi)};
}

HFONT FontOf(const WindowFonts& fonts, FontRole role) {
    switch (role) {
    case FontRole::Normal: return fonts.normal.get();
    case FontRole::Semibold: return fonts.semibold.get();
    case FontRole::Title: return fonts.title.get();
    case FontRole::Mono: return fonts.mono.get();
    case FontRole::Own: break;
    }
    return nullptr;
}
