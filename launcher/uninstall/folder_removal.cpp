#include "launcher/uninstall/uninstall_steps.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/win32_text.h"

#include <windows.h>

namespace {

constexpr size_t reasons_shown = 5;

bool same_name(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

// Removes what is below `path` but `kept_name`, following no link, and notes
// each thing that stays with the system's reason.
void remove_below(const std::string& path, const std::string& kept_name, std::vector<std::string>& reasons) {
    for (const std::string& name : FolderEntries(path)) {
        if (same_name(name, kept_name)) continue;
        const std::string inner = JoinPath(path, name);
        const DWORD attributes = GetFileAttributesA(inner.c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (folder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) remove_below(inner, {}, reasons);
        // A read-only mark that stays makes the removal below fail and report it.
        (void)SetFileAttributesA(inner.c_str(), FILE_ATTRIBUTE_NORMAL);
        const bool gone = folder ? RemoveDirectoryA(inner.c_str()) : DeleteFileA(inner.c_str());
        if (!gone && reasons.size() < reasons_shown) reasons.push_back(inner + ": " + Win32ErrorText(GetLastError()));
    }
}

}  // namespace

std::vector<std::string> remove_folder_contents(const std::string& folder, const std::string& running_program) {
    // The whole folder at once: the link-safe removal follows no link inside
    // it, and fails only on the running program and what others hold.
    RemoveFolderTree(folder);
    std::vector<std::string> reasons;
    remove_below(folder, running_program, reasons);
    return reasons;
}

std::vector<std::string> remove_download_cache(const std::string& cache_folder) {
    std::vector<std::string> reasons;
    // An unknown folder would make "\\*" of the current drive the cache.
    if (cache_folder.empty()) return reasons;
    remove_below(cache_folder, "tools", reasons);
    // Gone only when no tools folder is left in it; what else stays is noted above.
    if (!RemoveDirectoryA(cache_folder.c_str())) {
        const DWORD error = GetLastError();
        if (error != ERROR_DIR_NOT_EMPTY && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND &&
            reasons.size() < reasons_shown) {
            reasons.push_back(cache_folder + ": " + Win32ErrorText(error));
        }
    }
    return reasons;
}
