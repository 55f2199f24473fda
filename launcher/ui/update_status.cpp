#include "launcher/ui/update_status.h"

#include "launcher/services/update_check.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"
#include "launcher/ui/launcher_actions.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_messages.h"
#include "launcher/ui/launcher_state.h"

#include <shellapi.h>

#include <exception>
#include <thread>
#include <utility>

namespace {

constexpr COLORREF kBannerBackground = RGB(255, 220, 0);
constexpr COLORREF kBannerText = RGB(60, 40, 0);

}  // namespace

void update_check_thread(const std::shared_ptr<UpdateState>& state, HWND window, const std::string& api_host) {
    int32_t expected = 0;
    if (!state->update_check_running.compare_exchange_strong(expected, 1)) return;
    int32_t code = kCheckFailed;
    try {
        std::string tag;
        std::string address;
        code = check_latest_release(api_host, tag, address);
        const std::lock_guard<std::mutex> lock(state->update_lock);
        state->latest_tag = std::move(tag);
        state->release_url = std::move(address);
        state->update_result = code;
    } catch (const std::exception&) {
        // A throw out of a thread ends the program; the window takes the
        // failed result from the message instead.
        code = kCheckFailed;
    }
    state->update_available = code == kUpdateAvailable;
    state->update_check_running = 0;
    if (window) PostMessageA(window, WM_UPDATE_RESULT, static_cast<WPARAM>(code), 0);
}

void start_update_check_thread() {
    try {
        // The document belongs to the window's thread: read the host here.
        // The thread keeps its own copies of the arguments for the whole call.
        std::thread(update_check_thread, launcher_state.update, launcher_state.controls.window,
                    update_api_host(launcher_state.document))
            .detach();
    } catch (const std::exception&) {
        // No thread to be had: the check failed.
        on_update_result(kCheckFailed);
    }
}

void refresh_version_label() {
    if (!launcher_state.controls.version_label) return;
    std::string text;
    {
        const std::lock_guard<std::mutex> lock(launcher_state.update->update_lock);
        text = version_label_text(launcher_state.update->update_result, launcher_state.update->latest_tag);
    }
    SetWindowTextA(launcher_state.controls.version_label, text.c_str());
}

void on_check_for_updates() {
    if (launcher_state.update->update_check_running) return;
    {
        const std::lock_guard<std::mutex> lock(launcher_state.update->update_lock);
        launcher_state.update->update_result = kUpdateChecking;
        launcher_state.update->latest_tag.clear();
    }
    refresh_version_label();
    ShowWindow(launcher_state.controls.banner, SW_HIDE);
    SetWindowTextA(control(kIdCheckForUpdates), "Checking...");
    start_update_check_thread();
}

void on_update_result(int32_t code) {
    std::string banner;
    {
        const std::lock_guard<std::mutex> lock(launcher_state.update->update_lock);
        launcher_state.update->update_result = code;
        launcher_state.update->update_available = code == kUpdateAvailable;
        // The banner's access key, as every button has one.
        if (code == kUpdateAvailable) banner = "&" + update_banner_text(launcher_state.update->latest_tag);
    }
    SetWindowTextA(control(kIdCheckForUpdates), kCheckForUpdatesText);
    if (code == kUpdateAvailable) {
        SetWindowTextA(launcher_state.controls.banner, banner.c_str());
        ShowWindow(launcher_state.controls.banner, SW_SHOW);
    } else {
        ShowWindow(launcher_state.controls.banner, SW_HIDE);
    }
    refresh_version_label();
    InvalidateRect(launcher_state.controls.window, nullptr, TRUE);
}

void open_release_page() {
    std::string address;
    {
        const std::lock_guard<std::mutex> lock(launcher_state.update->update_lock);
        address = release_page_to_open(launcher_state.update->release_url);
    }
    if (!shell_open(address, {})) {
        const std::string text =
            "The release page could not be opened:\r\n" + address + "\r\n\r\nOpen it in your web browser yourself.";
        MessageBoxA(launcher_state.controls.window, text.c_str(), "Release Page", MB_OK | MB_ICONERROR);
    }
}

void draw_banner(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    RECT area = item.rcItem;
    // High contrast: the system's button colours, framed as a button.
    const bool own_colours = launcher_state.update->update_available && !high_contrast_on();
    COLORREF text_colour = GetSysColor(COLOR_BTNTEXT);
    if (own_colours) {
        UniqueBrush& brush = launcher_state.banner_brush;
        if (!brush) brush.reset(CreateSolidBrush(kBannerBackground));
        FillRect(dc, &area, brush.get());
        text_colour = kBannerText;
    } else {
        FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
        FrameRect(dc, &area, GetSysColorBrush(COLOR_BTNTEXT));
    }
    char text[256] = {};
    GetWindowTextA(item.hwndItem, text, sizeof text);
    const HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(item.hwndItem, WM_GETFONT, 0, 0)));
    SetTextColor(dc, text_colour);
    SetBkMode(dc, TRANSPARENT);
    RECT text_area = area;
    if (item.itemState & ODS_SELECTED) OffsetRect(&text_area, 1, 1);
    // The access key is underlined once the player has pressed Alt, as on the other buttons.
    const UINT prefix = item.itemState & ODS_NOACCEL ? DT_HIDEPREFIX : 0;
    DrawTextA(dc, text, -1, &text_area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | prefix);
    SelectObject(dc, old_font);
    if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
        InflateRect(&area, -2, -2);
        SetBkColor(dc, own_colours ? kBannerBackground : GetSysColor(COLOR_BTNFACE));
        DrawFocusRect(dc, &area);
    }
}
