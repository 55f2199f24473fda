#pragma once
// The update check as the window runs it: the state shared with the check
// thread, the version label and the banner, a button in the Tab order.
//
// The check thread never touches a control: it stores its outcome under
// update_lock, sets update_available and posts WM_UPDATE_RESULT to the main
// window, whose thread then updates the label and the banner.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// The text of "Check for Updates" while no check runs.
inline constexpr const char* kCheckForUpdatesText = "&Check for Updates";

// The state the window shares with its check threads (launcher_state.update).
// Each detached thread holds the state and the window handle itself, so a
// check that ends after the message loop (and the program's globals) never
// writes into anything being destroyed.
struct UpdateState {
    std::mutex update_lock;
    int32_t update_result = 0;  // guarded by update_lock; kUpdateChecking
    std::string latest_tag;     // guarded by update_lock
    std::string release_url;    // guarded by update_lock
    std::atomic<bool> update_available{false};
    std::atomic<int32_t> update_check_running{0};
};

// The body of a check thread; returns at once while another check runs.
// Any failure, an exception too, is the check's failure result.
void update_check_thread(const std::shared_ptr<UpdateState>& state, HWND window, const std::string& api_host);
// Starts a detached check thread against the host the settings name.
void start_update_check_thread();

void refresh_version_label();
// "Check for Updates": nothing while a check runs.
void on_check_for_updates();
// WM_UPDATE_RESULT with the result code.
void on_update_result(int32_t code);
// A click on the banner, Space, Enter or its access key opens the release page; a failure is shown.
void open_release_page();
// WM_DRAWITEM of the banner, a button the window draws: yellow with dark
// text while an update is available, the system's colours under high contrast.
void draw_banner(const DRAWITEMSTRUCT& item);
