#pragma once
// A real launcher started as Settings.exe in a scratch game folder, with its
// main window found; closed (and, if need be, ended) when the session goes.

#include "common/win_handles.h"
#include "tests/support/win_test_support.h"

#include <string>

class LauncherSession {
public:
    // settings: the velmora2010.toml to place beside it; none when empty.
    explicit LauncherSession(const std::string& settings = {}, const std::string& arguments = {});
    ~LauncherSession();

    HWND window() const { return window_; }
    HWND control(int id) const { return GetDlgItem(window_, id); }
    DWORD process_id() const { return process_id_; }
    const TempDir& game() const { return game_; }
    std::string settings_text() const { return ReadFileBytes(game_ / "velmora2010.toml"); }

    // Closes the window as the player would and waits for the process to end.
    DWORD close();

private:
    TempDir game_;
    UniqueHandle process_;
    DWORD process_id_ = 0;
    HWND window_ = nullptr;
};
