#pragma once
// A real launcher started as Settings.exe in a scratch game folder, with its
// main window found; closed (and, if need be, ended) when the session goes.

#include "tests/support/program_window.h"
#include "tests/support/win_test_support.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

struct LauncherStart {
    std::string settings;  // the velmora2010.toml to place beside it; none when empty
    std::string arguments{};
    // Runs on the game folder before the launcher starts.
    std::function<void(const std::string& folder)> prepare{};
    // The game folder inside the scratch folder (ANSI code page); the scratch folder itself when empty.
    std::string subfolder{};
    // A game folder elsewhere (a test disk, say), made when missing; used instead of the scratch folder.
    std::string place{};
    // Variables this launcher alone inherits (name, value).
    std::vector<std::pair<std::string, std::string>> environment{};
};

// The environment a launcher started by the tests inherits (see LauncherStart).
void prepare_launcher_environment();

class LauncherSession {
public:
    // settings: the velmora2010.toml to place beside it; none when empty.
    explicit LauncherSession(const std::string& settings = {}, const std::string& arguments = {});
    explicit LauncherSession(const LauncherStart& start);

    HWND window() const { return program_.window(); }
    HWND control(int id) const { return GetDlgItem(window(), id); }
    DWORD process_id() const { return program_.processId(); }
    const TempDir& game() const { return game_; }
    // The folder of Settings.exe, and a path in it.
    const std::string& folder() const { return folder_; }
    std::string in_folder(const std::string& name) const { return folder_ + "\\" + name; }
    std::string settings_text() const { return ReadFileBytes(in_folder("velmora2010.toml")); }

    // Closes the window as the player would and waits for the process to end.
    DWORD close() { return program_.Close(); }
    // The exit code once the process has ended by itself, STILL_ACTIVE after the time-out.
    DWORD wait_for_exit(DWORD timeout_ms = 10000) { return program_.WaitForExit(timeout_ms); }

private:
    TempDir game_;
    std::string folder_;
    ProgramWindow program_;
};

// Waits for the launcher's message box with this caption, answers it with the
// button and returns its text; a test failure when none comes.
std::string answer_box(const LauncherSession& launcher, const std::string& caption, int button = IDOK);

// Switching pages as a player does, for the programs that press keys (a Wine
// session of their own): the page the tabs show.
int shown_page(const LauncherSession& launcher);
// Key presses reach the window after sent messages, and a page's first
// showing builds its controls: waits for the switch itself.
bool wait_for_page(const LauncherSession& launcher, int page);
// One Ctrl+Tab, awaited until the page has switched: key presses may arrive
// after the sent message that WaitUntilIdle waits for.
void next_page(const LauncherSession& launcher);
// Ctrl+Tab until the page shows, each press awaited; the focus is then on the tabs.
void go_to_page(const LauncherSession& launcher, int page);
