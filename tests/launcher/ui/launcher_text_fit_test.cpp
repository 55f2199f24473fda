// The longest text each control of the launcher window can show fits it at
// 96, 144 and 192 DPI. The window's own controls are made in this process at
// each DPI with the window's fonts, every page and the advanced group built,
// and each text is measured with the font its control was given.
#include "common/dpi_scale.h"
#include "common/win_handles.h"
#include "common/window_fonts.h"
#include "launcher/graphics/render_summary.h"
#include "launcher/services/achievements.h"
#include "launcher/services/update_check.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_dpi.h"
#include "launcher/ui/launcher_state.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The launcher window's client area laid out at `dpi`, in a window of this
// process that nothing shows.
class LaidOutWindow {
public:
    explicit LaidOutWindow(UINT dpi) : dpi_(dpi) {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&init);
        WNDCLASSA window_class{};
        window_class.lpfnWndProc = DefWindowProcA;
        window_class.lpszClassName = "LauncherTextFitTest";
        RegisterClassA(&window_class);
        window_ = CreateWindowExA(0, window_class.lpszClassName, "", WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 0,
                                  kWindowWidth, kWindowHeight, nullptr, nullptr, nullptr, nullptr);
        // This session runs at 96 DPI: the frame stays, the client area is scaled.
        RECT client{};
        GetClientRect(window_, &client);
        SetWindowPos(window_, nullptr, 0, 0, kWindowWidth - client.right + ScaleForDpi(client.right, dpi),
                     kWindowHeight - client.bottom + ScaleForDpi(client.bottom, dpi), SWP_NOMOVE | SWP_NOZORDER);
        launcher_state.controls = {};
        launcher_state.fonts = MakeWindowFonts(dpi);
        create_launcher_controls(window_, dpi);
        build_page(kPageKeyboard);
        build_page(kPageGraphics);
        build_advanced_group();
    }
    ~LaidOutWindow() {
        DestroyWindow(window_);
        launcher_state.controls = {};
        launcher_state.fonts = {};
    }
    LaidOutWindow(const LaidOutWindow&) = delete;
    LaidOutWindow& operator=(const LaidOutWindow&) = delete;

    HWND window() const { return window_; }
    UINT dpi() const { return dpi_; }

private:
    UINT dpi_;
    HWND window_ = nullptr;
};

std::string text_of(HWND control) {
    char text[512] = {};
    GetWindowTextA(control, text, sizeof text);
    return text;
}

// The rectangle DrawText needs for the text in the control's font, lines
// broken at words within `width`.
RECT drawn_extent(HWND control, const std::string& text, int width, UINT format) {
    const UniqueDeviceContext dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ old = SelectObject(dc.get(), reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    RECT rect{0, 0, width, 0};
    DrawTextA(dc.get(), text.c_str(), -1, &rect, DT_CALCRECT | format);
    SelectObject(dc.get(), old);
    return rect;
}

SIZE one_line(HWND control, const std::string& text, UINT format = 0) {
    const RECT rect = drawn_extent(control, text, 0, DT_SINGLELINE | format);
    return {rect.right, rect.bottom};
}

RECT client_of(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    return client;
}

// The longest of a set of texts, as the control would show them.
std::string widest(HWND control, const std::vector<std::string>& texts) {
    std::string best;
    for (const std::string& text : texts) {
        if (one_line(control, text).cx > one_line(control, best).cx) best = text;
    }
    return best;
}

// What the labels filled while the window runs show at their longest.
void show_longest_run_time_texts() {
    GraphicsControls longest_summary;
    longest_summary.internalResolution = 3;
    longest_summary.postProcessing = kPostFxaaExtreme;
    longest_summary.msaa = true;
    longest_summary.anisotropic = kAnisotropic16x;
    longest_summary.presentFsr = kPresentBilinear;
    longest_summary.upscaleThreshold = kThreshold1280;
    SetWindowTextA(launcher_state.controls.summary_label, render_summary_line(longest_summary).c_str());

    const std::string tag = "v10.10.10";
    HWND version = launcher_state.controls.version_label;
    SetWindowTextA(version,
                   widest(version, {version_label_text(kUpdateChecking, ""), version_label_text(kUpToDate, tag),
                                    version_label_text(kUpdateAvailable, tag), version_label_text(kCheckFailed, "")})
                       .c_str());
    SetWindowTextA(launcher_state.controls.banner, ("&" + update_banner_text(tag)).c_str());

    std::vector<int32_t> every_id;
    for (const Achievement& achievement : achievement_table()) every_id.push_back(achievement.id);
    SetWindowTextA(launcher_state.controls.achievements_header, achievements_view(every_id).header.c_str());
}

// The longest binding of each key field among the layouts.
std::string longest_binding(HWND field) {
    const int row = GetDlgCtrlID(field) - kIdFirstKeyField;
    std::vector<std::string> texts;
    for (int layout : {kLayoutClassic, kLayoutWasd, kLayoutTarnwell}) {
        texts.emplace_back(layout_text(key_binding_rows()[static_cast<size_t>(row)], layout));
    }
    return widest(field, texts);
}

void expect_label_fits(HWND label, UINT dpi) {
    const std::string text = text_of(label);
    const RECT client = client_of(label);
    const UINT prefix = GetWindowLongA(label, GWL_STYLE) & SS_NOPREFIX ? DT_NOPREFIX : 0;
    // As the label draws it: lines broken at words within its width.
    const RECT drawn = drawn_extent(label, text, client.right, DT_WORDBREAK | DT_EXPANDTABS | prefix);
    EXPECT_LE(drawn.right, client.right) << "\"" << text << "\" at " << dpi;
    EXPECT_LE(drawn.bottom, client.bottom) << "\"" << text << "\" at " << dpi << ": cut below";
}

void expect_button_fits(HWND button, UINT dpi) {
    const std::string text = text_of(button);
    const RECT client = client_of(button);
    const LONG type = GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK;
    // A check box's box and the gap after it; a push button's edges and margins.
    const int beside = type == BS_AUTOCHECKBOX ? ScaleForDpi(13 + 6, dpi) : ScaleForDpi(8, dpi);
    const SIZE drawn = one_line(button, text);
    EXPECT_LE(drawn.cx + beside, client.right) << "\"" << text << "\" at " << dpi;
    EXPECT_LE(drawn.cy, client.bottom) << "\"" << text << "\" at " << dpi;
}

void expect_list_items_fit(HWND list, UINT dpi) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(list, &info));
    // The selected item is drawn in the field beside the button, a pixel in from each side.
    const int room = info.rcItem.right - info.rcItem.left - 2;
    const int count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char item[256] = {};
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        EXPECT_LE(one_line(list, item, DT_NOPREFIX).cx, room)
            << "\"" << item << "\" in list " << GetDlgCtrlID(list) << " at " << dpi;
    }
}

void expect_binding_fits(HWND field, UINT dpi) {
    const std::string text = longest_binding(field);
    const RECT client = client_of(field);
    const LRESULT margins = SendMessageA(field, EM_GETMARGINS, 0, 0);
    const SIZE drawn = one_line(field, text, DT_NOPREFIX);
    SCOPED_TRACE("\"" + text + "\" in field " + std::to_string(GetDlgCtrlID(field)) + " at " + std::to_string(dpi));
    EXPECT_LE(drawn.cx + LOWORD(margins) + HIWORD(margins), client.right);
    EXPECT_LE(drawn.cy, client.bottom);
    // The field draws its text at its top: a box much taller than the text leaves it high.
    EXPECT_LE(client.bottom - drawn.cy, ScaleForDpi(2, dpi) + 1) << "the text sits high in its box";
}

}  // namespace

TEST(LauncherTextFit, TheLongestTextOfEveryControlFitsAt96And144And192Dpi) {
    for (UINT dpi : {96u, 144u, 192u}) {
        const LaidOutWindow laid_out(dpi);
        ASSERT_TRUE(laid_out.window());
        show_longest_run_time_texts();
        int measured = 0;
        for (HWND child = GetWindow(laid_out.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char window_class[64] = {};
            GetClassNameA(child, window_class, sizeof window_class);
            const std::string kind = window_class;
            if (kind == "Static") {
                expect_label_fits(child, dpi);
            } else if (kind == "Button") {
                expect_button_fits(child, dpi);
            } else if (kind == "ComboBox") {
                expect_list_items_fit(child, dpi);
            } else if (kind == "Edit") {
                expect_binding_fits(child, dpi);
            } else {
                continue;  // the tabs size themselves to their names; the achievements list scrolls
            }
            ++measured;
        }
        EXPECT_GT(measured, 80) << "every page was built at " << dpi;
    }
}
