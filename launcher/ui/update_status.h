#pragma once
// The update check as the window runs it: the state shared with the check
// thread, the version label, the banner, and the headless "--check-update".
//
// The check thread never touches a control: it stores its outcome under
// update_lock, sets update_available and posts WM_UPDATE_RESULT to the main
// window, whose thread then updates the label and the banner.

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

inline constexpr UINT WM_UPDATE_RESULT = WM_USER + 200;

extern std::mutex update_lock;
extern int32_t update_result;     // guarded by update_lock
extern std::string latest_tag;    // guarded by update_lock
extern std::string release_url;   // guarded by update_lock
extern std::atomic<bool> update_available;
extern std::atomic<int32_t> update_check_running;

// The body of a check thread; returns at once while another check runs.
void update_check_thread(std::string api_host);
// Starts a detached check thread against the host the settings name.
void start_update_check_thread();

void refresh_version_label();
// "Check for Updates": nothing while a check runs.
void on_check_for_updates();
// WM_UPDATE_RESULT with the result code.
void on_update_result(int32_t code);
// A click on the banner opens the release page.
void open_release_page();
// WM_CTLCOLORSTATIC for the banner while an update is available; null otherwise.
HBRUSH banner_colours(HWND label, HDC dc);

// "--check-update": writes update_check_result.txt in the game folder.
void run_headless_update_check();
