#include "launcher/ui/update_status.h"

#include "launcher/services/update_check.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/control_ids.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_window.h"
#include "launcher/ui/settings_transfer.h"

#include <shellapi.h>

#include <fstream>
#include <thread>

std::mutex update_lock;
int32_t update_result = kUpdateChecking;
std::string latest_tag;
std::string release_url;
std::atomic<bool> update_available{false};
std::atomic<int32_t> update_check_running{0};

namespace {

constexpr COLORREF kBannerBackground = RGB(255, 220, 0);
constexpr COLORREF kBannerText = RGB(60, 40, 0);

}  // namespace

void update_check_thread(std::string api_host) {
    int32_t expected = 0;
    if (!update_check_running.compare_exchange_strong(expected, 1)) return;
    std::string tag;
    std::string address;
    const int32_t code = check_latest_release(api_host, tag, address);
    {
        const std::lock_guard<std::mutex> lock(update_lock);
        latest_tag = tag;
        release_url = address;
        update_result = code;
        update_available = code == kUpdateAvailable;
    }
    update_check_running = 0;
    if (window_controls.window) PostMessageA(window_controls.window, WM_UPDATE_RESULT, static_cast<WPARAM>(code), 0);
}

void start_update_check_thread() {
    // The document belongs to the window's thread: read the host here.
    std::thread(update_check_thread, read_string(settings_document, "update_api_host")).detach();
}

void refresh_version_label() {
    if (!window_controls.version_label) return;
    std::string text;
    {
        const std::lock_guard<std::mutex> lock(update_lock);
        text = version_label_text(update_result, latest_tag);
    }
    SetWindowTextA(window_controls.version_label, text.c_str());
}

void on_check_for_updates() {
    if (update_check_running) return;
    {
        const std::lock_guard<std::mutex> lock(update_lock);
        update_result = kUpdateChecking;
        latest_tag.clear();
    }
    refresh_version_label();
    ShowWindow(window_controls.banner, SW_HIDE);
    SetWindowTextA(control(kIdCheckForUpdates), "Checking...");
    start_update_check_thread();
}

void on_update_result(int32_t code) {
    std::string banner;
    {
        const std::lock_guard<std::mutex> lock(update_lock);
        update_result = code;
        update_available = code == kUpdateAvailable;
        if (code == kUpdateAvailable) banner = update_banner_text(latest_tag);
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
        const std::lock_guard<std::mutex> lock(update_lock);
        address = release_page_to_open(release_url);
    }
    ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

HBRUSH banner_colours(HWND label, HDC dc) {
    if (label != window_controls.banner || !update_available) return nullptr;
    // Kept for the whole run, like the fonts.
    static const HBRUSH brush = CreateSolidBrush(kBannerBackground);
    SetBkColor(dc, kBannerBackground);
    SetTextColor(dc, kBannerText);
    return brush;
}

void run_headless_update_check() {
    SettingsDocument document;
    document.load(launcher_files.settings_path);
    std::string tag;
    std::string address;
    const int32_t code = check_latest_release(read_string(document, "update_api_host"), tag, address);
    std::ofstream file(launcher_files.game_folder + "\\update_check_result.txt", std::ios::binary | std::ios::trunc);
    if (file) file << update_result_file_text(code, tag, address);
}
