#include "launcher/ui/update_status.h"

#include "launcher/services/update_check.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_messages.h"
#include "launcher/ui/settings_transfer.h"

#include <shellapi.h>

#include <thread>

const std::shared_ptr<UpdateState> update_state = std::make_shared<UpdateState>();

namespace {

constexpr COLORREF kBannerBackground = RGB(255, 220, 0);
constexpr COLORREF kBannerText = RGB(60, 40, 0);

}  // namespace

void update_check_thread(const std::shared_ptr<UpdateState>& state, HWND window, const std::string& api_host) {
    int32_t expected = 0;
    if (!state->update_check_running.compare_exchange_strong(expected, 1)) return;
    std::string tag;
    std::string address;
    const int32_t code = check_latest_release(api_host, tag, address);
    {
        const std::lock_guard<std::mutex> lock(state->update_lock);
        state->latest_tag = tag;
        state->release_url = address;
        state->update_result = code;
        state->update_available = code == kUpdateAvailable;
    }
    state->update_check_running = 0;
    if (window) PostMessageA(window, WM_UPDATE_RESULT, static_cast<WPARAM>(code), 0);
}

void start_update_check_thread() {
    // The document belongs to the window's thread: read the host here. The
    // thread keeps its own copies of the arguments for the whole call.
    std::thread(update_check_thread, update_state, window_controls.window,
                read_string(settings_document, "update_api_host"))
        .detach();
}

void refresh_version_label() {
    if (!window_controls.version_label) return;
    std::string text;
    {
        const std::lock_guard<std::mutex> lock(update_state->update_lock);
        text = version_label_text(update_state->update_result, update_state->latest_tag);
    }
    SetWindowTextA(window_controls.version_label, text.c_str());
}

void on_check_for_updates() {
    if (update_state->update_check_running) return;
    {
        const std::lock_guard<std::mutex> lock(update_state->update_lock);
        update_state->update_result = kUpdateChecking;
        update_state->latest_tag.clear();
    }
    refresh_version_label();
    ShowWindow(window_controls.banner, SW_HIDE);
    SetWindowTextA(control(kIdCheckForUpdates), "Checking...");
    start_update_check_thread();
}

void on_update_result(int32_t code) {
    std::string banner;
    {
        const std::lock_guard<std::mutex> lock(update_state->update_lock);
        update_state->update_result = code;
        update_state->update_available = code == kUpdateAvailable;
        if (code == kUpdateAvailable) banner = update_banner_text(update_state->latest_tag);
    }
    SetWindowTextA(control(kIdCheckForUpdates), "Check for Updates");
    if (code == kUpdateAvailable) {
        SetWindowTextA(window_controls.banner, banner.c_str());
        ShowWindow(window_controls.banner, SW_SHOW);
    } else {
        ShowWindow(window_controls.banner, SW_HIDE);
    }
    refresh_version_label();
    InvalidateRect(window_controls.window, nullptr, TRUE);
}

void open_release_page() {
    std::string address;
    {
        const std::lock_guard<std::mutex> lock(update_state->update_lock);
        address = release_page_to_open(update_state->release_url);
    }
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (result <= 32) {
        const std::string text = "The release page could not be opened:\r\n" + address +
                                 "\r\n\r\nOpen it in your web browser yourself.";
        MessageBoxA(window_controls.window, text.c_str(), "Release Page", MB_OK | MB_ICONERROR);
    }
}

HBRUSH banner_colours(HWND label, HDC dc) {
    if (label != window_controls.banner || !update_state->update_available) return nullptr;
    // Kept for the whole run, like the fonts.
    static const HBRUSH brush = CreateSolidBrush(kBannerBackground);
    SetBkColor(dc, kBannerBackground);
    SetTextColor(dc, kBannerText);
    return brush;
}
