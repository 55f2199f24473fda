#include "launcher/uninstall/uninstall.h"
#include "launcher/uninstall/uninstall_steps.h"
#include "launcher/uninstall/uninstall_text.h"

#include "common/program_folder.h"
#include "common/win32_text.h"
#include "common/win_handles.h"

#include <windows.h>

namespace {

constexpr int delete_attempts = 100;
constexpr DWORD delete_pause_ms = 100;

std::string temporary_folder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, path);
    if (length == 0 || length >= MAX_PATH) return {};
    std::string folder(path, length);
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

}  // namespace

std::string start_leftover_removal(const std::string& folder) {
    const std::string own = ProgramPath();
    const std::string temp = temporary_folder();
    if (own.empty() || temp.empty()) {
        return folder + "\\Settings.exe: the temporary folder or this program's path is not known";
    }
    const std::string copy = temp + "\\ZelvorUninstall-" + std::to_string(GetCurrentProcessId()) + ".exe";
    if (!CopyFileA(own.c_str(), copy.c_str(), FALSE)) {
        return folder + "\\Settings.exe: no copy in " + temp + ": " + Win32ErrorText(GetLastError());
    }
    // The copy waits on this handle: a process id could name another process by then.
    HANDLE raw_self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &raw_self, SYNCHRONIZE, TRUE,
                         0)) {
        return folder + "\\Settings.exe: " + Win32ErrorText(GetLastError());
    }
    const UniqueHandle self(raw_self);
    std::string command_line =
        "\"" + copy + "\" " + leftover_arguments(reinterpret_cast<uintptr_t>(self.get()), folder);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Started in the temporary folder: a working folder inside the game folder would keep it.
    if (!CreateProcessA(copy.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, temp.c_str(), &startup,
                        &started)) {
        const DWORD error = GetLastError();
        // A copy that stays goes with the system's clean-up of the temporary folder.
        (void)DeleteFileA(copy.c_str());
        return folder + "\\Settings.exe: " + Win32ErrorText(error);
    }
    const UniqueProcessInformation child(started);
    return {};
}

int run_leftover_removal(const std::string& command_line) {
    const auto order = leftover_order(command_line);
    if (!order) return uninstall_incomplete;
    const UniqueHandle uninstaller(reinterpret_cast<HANDLE>(order->process_handle));
    // Without the wait the uninstaller may still run, and its file would not go.
    if (WaitForSingleObject(uninstaller.get(), INFINITE) != WAIT_OBJECT_0) return uninstall_incomplete;

    // The ended program's file stays held for a moment after its process is gone.
    const std::string program = order->folder + "\\Settings.exe";
    for (int attempt = 0; attempt < delete_attempts; ++attempt) {
        // A mark that stays makes the delete below fail, which is tried again.
        (void)SetFileAttributesA(program.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (DeleteFileA(program.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND) break;
        Sleep(delete_pause_ms);
    }
    // Only an empty folder goes: whatever else is in it stays.
    for (int attempt = 0; attempt < delete_attempts; ++attempt) {
        if (RemoveDirectoryA(order->folder.c_str()) || GetLastError() == ERROR_FILE_NOT_FOUND ||
            GetLastError() == ERROR_PATH_NOT_FOUND || GetLastError() == ERROR_DIR_NOT_EMPTY) {
            break;
        }
        Sleep(delete_pause_ms);
    }

    // This copy cannot delete itself; with administrator rights it goes at the
    // next restart, else the system's clean-up of the temporary folder takes it.
    const std::string own = ProgramPath();
    if (!own.empty()) (void)MoveFileExA(own.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return GetFileAttributesA(order->folder.c_str()) == INVALID_FILE_ATTRIBUTES ? 0 : uninstall_incomplete;
}
