#include "launcher/uninstall/uninstall_win32.h"
#include "launcher/uninstall/uninstall_steps.h"
#include "launcher/uninstall/uninstall.h"

#include "common/path_text.h"
#include "common/process_token.h"
#include "common/win32_text.h"
#include "common/win_handles.h"

#include <windows.h>

namespace {

constexpr int delete_attempts = 100;
constexpr DWORD delete_pause_ms = 100;
constexpr const char* leftover_prefix = "ZelvorUninstall-";

std::string leftover_name() { return leftover_prefix + std::to_string(GetCurrentProcessId()) + ".exe"; }

// Copies the moved launcher to the temporary folder and starts the copy, which
// deletes `moved` once this process has ended; empty when it runs.
std::string start_leftover_removal(const std::string& moved) {
    const std::string temp = temporary_folder();
    if (temp.empty()) return moved + ": the temporary folder is not known";
    const std::string copy = temp + "\\" + leftover_name();
    if (!CopyFileA(moved.c_str(), copy.c_str(), FALSE)) {
        return moved + ": no copy in " + temp + ": " + Win32ErrorText(GetLastError());
    }
    // The copy waits on this handle: a process id could name another process by then.
    HANDLE raw_self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &raw_self, SYNCHRONIZE, TRUE,
                         0)) {
        return moved + ": " + Win32ErrorText(GetLastError());
    }
    const UniqueHandle self(raw_self);
    std::string command_line = "\"" + copy + "\" " + leftover_arguments(reinterpret_cast<uintptr_t>(self.get()), moved);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(copy.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, temp.c_str(), &startup,
                        &started)) {
        const DWORD error = GetLastError();
        (void)DeleteFileA(copy.c_str());
        return moved + ": " + Win32ErrorText(error);
    }
    const UniqueProcessInformation child(started);
    return {};
}

}  // namespace

std::string temporary_folder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, path);
    if (length == 0 || length >= MAX_PATH) return {};
    std::string folder(path, length);
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

void remove_earlier_leftovers() {
    const std::string temp = temporary_folder();
    if (temp.empty()) return;
    WIN32_FIND_DATAA found{};
    UniqueFindHandle search(FindFirstFileA((temp + "\\" + leftover_prefix + "*.exe").c_str(), &found));
    if (!search) return;
    do {
        // One whose removal still runs stays for the next run.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            (void)DeleteFileA((temp + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(search.get(), &found));
}

std::string move_launcher_out(const std::string& folder) {
    const std::string launcher = folder + "\\Settings.exe";
    if (GetFileAttributesA(launcher.c_str()) == INVALID_FILE_ATTRIBUTES) return {};
    // A running program cannot be deleted, but it can be renamed on its own
    // drive; the folder can then go before this process ends.
    const bool elevated = OwnTokenIsElevated();
    const std::string temp = temporary_folder();
    if (!temp.empty()) {
        const std::string moved = temp + "\\" + leftover_name();
        if (MoveFileExA(launcher.c_str(), moved.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            // The next run removes it otherwise.
            if (elevated) (void)MoveFileExA(moved.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
            return {};
        }
        if (GetLastError() != ERROR_NOT_SAME_DEVICE) return "Settings.exe: " + Win32ErrorText(GetLastError());
    }
    // Another drive than the temporary folder's: beside the folder, hidden, until it can go.
    const std::string aside = FolderOfPath(folder) + "\\" + leftover_name();
    if (!MoveFileExA(launcher.c_str(), aside.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        return "Settings.exe: " + Win32ErrorText(GetLastError());
    }
    (void)SetFileAttributesA(aside.c_str(), FILE_ATTRIBUTE_HIDDEN);
    // With administrator rights no copy of this program is started: one in a
    // folder the player can change could be swapped before it starts.
    if (!elevated) return start_leftover_removal(aside);
    if (MoveFileExA(aside.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT)) return {};
    return aside + ": " + Win32ErrorText(GetLastError());
}

int run_leftover_removal(const std::string& command_line) {
    const auto order = leftover_order(command_line);
    if (!order) return uninstall_incomplete;
    const UniqueHandle uninstaller(reinterpret_cast<HANDLE>(order->process_handle));
    // Without the wait the uninstaller may still run, and its file would not go.
    if (WaitForSingleObject(uninstaller.get(), INFINITE) != WAIT_OBJECT_0) return uninstall_incomplete;

    // The ended program's file stays held for a moment after its process is gone.
    for (int attempt = 0; attempt < delete_attempts; ++attempt) {
        // A mark that stays makes the delete below fail, which is tried again.
        (void)SetFileAttributesA(order->path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (DeleteFileA(order->path.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) return 0;
        Sleep(delete_pause_ms);
    }
    // This copy cannot delete itself; the next removal takes it away.
    return uninstall_incomplete;
}
