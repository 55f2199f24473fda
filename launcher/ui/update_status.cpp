#include "launcher/ui/update_status.h"

#include "launcher/services/update_check.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"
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
        std::thread(update_check_thread, launcher_state.update, window_controls.window,
                    update_api_host(launcher_state.document))
            .detach();
    } catch (const std::exception&) {
        // No thread to be had: the check failed.
        on_update_result(kCheckFailed);
    }
}

void refresh_version_label() {
    if (!window_controls.version_label) return;
    std::string text;
    {
        const std::lock_guard<std::mutex> lock(launcher_state.update->update_lock);
        text = version_label_text(launcher_state.update->update_result, launcher_state.update->latest_tag);
    }
    SetWindowTextA(window_controls.version_label, text.c_str());
}

void on_check_for_updates() {
    if (launcher_state.update->update_check_running) return;
    {
        const std::lock_guard<std::mutex> lock(launcher_state.update->update_lock);
        launcher_state.update->update_result = kUpdateChecking;
        launcher_state.update->latest_tag.clear();
    }
    refresh_version_label();
    ShowWindow(window_controls.banner, SW_HIDE);
    SetWindowTextA(control(kIdCheckForUpdates), "Checking...");
    start_update_check_thread();
}

void on_update_result(int32_t code) {
    std::string banner;
    {
        const std::lock_guard<std::mutex> lock(launcher_state.update->update_lock);
        launcher_state.update->update_result = code;
        launcher_state.update->update_available = code == kUpdateAvailable;
        if (code == kUpdateAvailable) banner = update_banner_text(launcher_state.update->latest_tag);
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
        const std::lock_guard<std::mutex> lock(launcher_state.update->update_lock);
        address = release_page_to_open(launcher_state.update->release_url);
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
    if (label != window_controls.banner || !launcher_state.update->update_available) return nullptr;
    UniqueBrush& brush = launcher_state.banner_brush;
    if (!brush) brush.reset(CreateSolidBrush(kBannerBackground));
    SetBkColor(dc, kBannerBackground);
    SetTextColor(dc, kBannerText);
    return brush.get();
}
