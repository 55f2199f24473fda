#include "common/saves_location.h"

#include "common/file_system.h"
#include "common/process_token.h"
#include "common/saves_folder.h"
#include "common/win_handles.h"

#include <windows.h>
#include <shlobj.h>

namespace {

// Links followed: the path of what `path` leads to.
std::string FinalPathOfPath(const std::string& path) {
    UniqueFileHandle file(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file ? FinalPathOf(file.get()) : std::string();
}

}  // namespace

std::string FinalPathOf(HANDLE file) {
    char buffer[MAX_PATH * 4] = {};
    const DWORD length = GetFinalPathNameByHandleA(file, buffer, sizeof buffer, FILE_NAME_NORMALIZED);
    if (length == 0 || length >= sizeof buffer) return {};
    std::string text(buffer, length);
    if (text.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + text.substr(8);
    if (text.rfind("\\\\?\\", 0) == 0) return text.substr(4);
    return text;
}

std::string RealPath(const std::string& path) {
    char buffer[MAX_PATH * 4] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
    std::string full = length == 0 || length >= sizeof buffer ? path : std::string(buffer, length);
    std::string existing = full;
    std::string rest;
    for (;;) {
        std::string resolved = FinalPathOfPath(existing);
        if (!resolved.empty()) {
            // A drive root resolves with its backslash, which `rest` brings too.
            if (resolved.back() == '\\' && !rest.empty()) resolved.pop_back();
            return resolved + rest;
        }
        const size_t cut = existing.find_last_of('\\');
        if (cut == std::string::npos || cut + 1 >= existing.size()) return full;
        rest.insert(0, existing, cut);
        existing = existing.substr(0, cut);
        // "C:" alone names the drive's current folder, not its root.
        if (existing.size() == 2 && existing[1] == ':') existing += '\\';
    }
}

std::optional<std::string> SavesFolderOf(const std::string& sid) {
    if (sid.empty() || sid == OwnUserSid()) {
        const auto documents = ShellFolderPath(CSIDL_PERSONAL);
        if (!documents) return std::nullopt;
        return SavesFolderIn(*documents);
    }
    // The compatibility copy of the account's shell folders holds the paths
    // expanded; the profile is loaded while its owner is signed in.
    const std::string key = sid + "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    char documents[MAX_PATH * 4] = {};
    DWORD size = sizeof documents;
    if (RegGetValueA(HKEY_USERS, key.c_str(), "Personal", RRF_RT_REG_SZ, nullptr, documents, &size) != ERROR_SUCCESS ||
        documents[0] == '\0') {
        return std::nullopt;
    }
    return SavesFolderIn(documents);
}
