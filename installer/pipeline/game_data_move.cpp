#include "installer/pipeline/game_data_move.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/win32_text.h"
#include "installer/core/install_error.h"
#include "installer/core/install_state.h"
#include "installer/log/install_log.h"
#include "installer/log/process_runner.h"
#include "installer/log/system_tools.h"
#include "installer/pipeline/folder_links.h"
#include "installer/pipeline/game_data.h"
#include "installer/pipeline/robocopy_text.h"

#include <windows.h>

#include <algorithm>

namespace {

// A copy onto a slow disk (USB 2, a share) may take long, but it keeps
// writing its percentages; one that writes nothing for this long is stuck.
constexpr uint32_t kCopyStallMinutes = 5;

bool Rename(const std::string& from, const std::string& to, DWORD flags) {
    return MoveFileExW(AnsiToWide(from).c_str(), AnsiToWide(to).c_str(), flags) != 0;
}

// The renames that a copy can stand in for: another volume, or a target (or
// a file in the folder) held open by another program.
bool CopyCanHelp(DWORD error) {
    return error == ERROR_NOT_SAME_DEVICE || error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

[[noreturn]] void ThrowMoveFailure(const std::string& path, DWORD error, const std::string& extractDir) {
    throw InstallError(InstallFailure::GameDataFailed,
                       MoveFailureMessage(path, error, Win32ErrorText(error), extractDir));
}

// A file left below the folder; links do not count, they were left out.
bool HoldsFiles(const std::string& folder) {
    for (const std::string& name : FolderEntries(folder)) {
        const std::string path = JoinPath(folder, name);
        if (IsLink(path)) continue;
        if (!IsDirectory(path) || HoldsFiles(path)) return true;
    }
    return false;
}

void CopyInstead(const std::string& from, const std::string& to, bool isFolder, DWORD renameError,
                 const std::string& extractDir) {
    LogLine(MoveCopyingLine(from, Win32ErrorText(renameError)));
    const std::string robocopy = SystemToolPath("robocopy.exe");
    const std::string commandLine = isFolder
                                        ? RobocopyMoveFolderCommandLine(robocopy, from, to)
                                        : RobocopyMoveFileCommandLine(robocopy, FolderOfPath(from), FolderOfPath(to),
                                                                      from.substr(FolderOfPath(from).size() + 1));
    // Only its failure reports are kept: the file lines and percentages of a
    // large tree would fill memory for nothing.
    std::string reports;
    const int32_t code = RunStreaming(
        commandLine, {},
        [&reports](const std::string& line) {
            if (line.find(" (0x") != std::string::npos) reports += line + "\n";
        },
        cancelRequested, kCopyStallMinutes * 60000);
    ThrowIfCancelled();
    if (code == RunStalled)
        throw InstallError(InstallFailure::GameDataFailed, MoveStalledMessage(from, kCopyStallMinutes, extractDir));
    // Robocopy's own code may read as success while a file stayed behind:
    // what is left tells.
    const bool left = isFolder ? HoldsFiles(from) : PathExists(from);
    if (!RobocopyFailed(code) && !left) {
        if (isFolder) RemoveFolderTree(from);
        return;
    }
    const auto failure = FirstRobocopyFailure(reports, {from, to});
    if (!failure) throw InstallError(InstallFailure::GameDataFailed, MoveCopyFailureMessage(from, code, extractDir));
    ThrowMoveFailure(failure->path.empty() ? from : failure->path, failure->error, extractDir);
}

// The file system takes names that differ in case as one.
bool IsKept(const std::vector<std::string>& keptNames, const std::string& name) {
    return std::any_of(keptNames.begin(), keptNames.end(), [&name](const std::string& kept) {
        return CompareStringOrdinal(AnsiToWide(kept).c_str(), -1, AnsiToWide(name).c_str(), -1, TRUE) == CSTR_EQUAL;
    });
}

// Moves the folder's entries into `to`, held open while they go: the folder
// cannot be swapped for a link, also one made after the check, while the move
// writes into it.
void EnterHeld(const std::string& to, const std::string& from, const std::string& extractDir) {
    HeldFolders held;
    if (!HoldFolder(held, to)) throw InstallError(InstallFailure::GameDataFailed, FolderLinkMessage(to));
    MoveGameEntries(from, to, {}, extractDir);
}

}  // namespace

void MoveGameEntries(const std::string& folder, const std::string& target, const std::vector<std::string>& keptNames,
                     const std::string& extractDir) {
    for (const std::string& name : FolderEntries(folder)) {
        const std::string path = JoinPath(folder, name);
        if (IsKept(keptNames, name) || IsLink(path)) continue;
        MoveGameEntry(path, JoinPath(target, name), extractDir);
    }
}

void MoveGameEntry(const std::string& from, const std::string& to, const std::string& extractDir) {
    const bool isFolder = IsDirectory(from);
    // A folder link in GameData is never moved into: what it points to is not ours.
    if (isFolder && IsDirectory(to) && !IsLink(to)) {
        EnterHeld(to, from, extractDir);
        (void)RemoveDirectoryW(AnsiToWide(from).c_str());  // what is left goes with _extract
        return;
    }
    if (Rename(from, to, isFolder ? 0 : MOVEFILE_REPLACE_EXISTING)) return;
    const DWORD error = GetLastError();
    if (!CopyCanHelp(error)) ThrowMoveFailure(from, error, extractDir);
    // A folder held up by one file inside it is moved entry by entry, so that
    // only that file is copied.
    if (isFolder && error != ERROR_NOT_SAME_DEVICE && CreateDirectoryW(AnsiToWide(to).c_str(), nullptr)) {
        EnterHeld(to, from, extractDir);
        (void)RemoveDirectoryW(AnsiToWide(from).c_str());
        return;
    }
    CopyInstead(from, to, isFolder, error, extractDir);
}
