// launcher_start_bench.exe PROGRAM CLASS: starts PROGRAM once, measuring from
// CreateProcess until its window of CLASS is visible and answers a message,
// then ends it. Prints "seconds=<s> exit=0", or "exit=1" when the window never
// came. It is ended with TerminateProcess: a window program here takes 2 s to
// end after WM_CLOSE, idle time that stretched every round of starts taking
// turns. The window is looked for every 2 ms: a coarser poll would round a
// blank window's time up to its step.
// Run from the folder the program should treat as its own (no settings file
// there, so the launcher shows no notice).
#include "common/win_handles.h"
#include "tests/support/ui_driver.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

double seconds_since(const LARGE_INTEGER& start) {
    LARGE_INTEGER now{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

HWND poll_for_window(DWORD process_id, const char* window_class, HANDLE process) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    do {
        if (HWND found = FindProcessWindow(process_id, window_class)) return found;
        if (WaitForSingleObject(process, 2) == WAIT_OBJECT_0) return nullptr;
    } while (GetTickCount64() < deadline);
    return nullptr;
}

// Start to shown-and-idle in seconds; negative when the window never came.
double one_start(const std::string& program, const char* window_class) {
    std::string command_line = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started)) {
        return -1;
    }
    const UniqueProcessInformation info(started);
    HWND window = poll_for_window(info.processId, window_class, info.process.get());
    const bool idle = window && WaitUntilIdle(window, 30000);
    const double elapsed = seconds_since(start);
    TerminateProcess(info.process.get(), 1);
    WaitForSingleObject(info.process.get(), 10000);
    return idle ? elapsed : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: launcher_start_bench PROGRAM CLASS\n");
        return 2;
    }
    const double seconds = one_start(argv[1], argv[2]);
    if (seconds < 0) {
        std::printf("exit=1\n");
        return 1;
    }
    std::printf("seconds=%.4f exit=0\n", seconds);
    return 0;
}
