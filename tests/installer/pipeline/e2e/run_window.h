#pragma once
// RunInstall driven in this process as the installer window drives it: on a
// worker thread, with a progress bar and a status line whose updates are
// recorded, and WM_INSTALL_FINISHED posted to a hidden window of this thread.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct Recorded {
    std::vector<int> positions;
    std::vector<std::string> statuses;
    bool finished = false;
    intptr_t outcome = 0x7fff;
};
// What the current run window saw; cleared when one is made.
extern Recorded recorded;
// Called on the window's thread while the run announces a position, that is
// in the middle of the run's step; cleared when the window goes.
extern std::function<void(int)> atPosition;

// A hidden window with the controls the log writes to, for one run.
class RunWindow {
public:
    RunWindow();
    ~RunWindow();
    RunWindow(const RunWindow&) = delete;
    RunWindow& operator=(const RunWindow&) = delete;

    // Runs the install on a worker and serves this thread's messages until
    // WM_INSTALL_FINISHED arrives; `tick` is called every 20 ms meanwhile.
    void Run(const std::string& iso, const std::string& dest, const std::function<void()>& tick = {});

private:
    HWND main_ = nullptr;
    HWND progress_ = nullptr;
    HWND status_ = nullptr;
};
