#include "common/file_system.h"

#include "common/known_folder.h"
#include "common/path_text.h"
#include "common/win32_text.h"
#include "common/win_handles.h"

#include <windows.h>
#include <shlobj.h>

#include <functional>

namespace {

// Hands every entry of the folder but "." and ".." to `visit`, in listing order.
void VisitFolder(const std::string& folder, const std::function<void(const WIN32_FIND_DATAA&)>& visit) {
    WIN32_FIND_DATAA found{};
    UniqueFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search) return;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") visit(found);
    } while (FindNextFileA(search.get(), &found));
}

bool CanCreateFileIn(const std::string& folder) {
    // A new file that goes with its handle: whatever has the name already (a
    // link another account put there, say) is neither written through nor deleted.
    const UniqueFileHandle probe(CreateFileA((folder + "\\.write_test_tmp").c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return static_cast<bool>(probe);
}

}  // namespace

bool PathExists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool EnsureDirectory(const std::string& path) {
    if (path.empty()) return false;
    const int result = SHCreateDirectoryExA(nullptr, path.c_str(), nullptr);
    return result == ERROR_SUCCESS || result == ERROR_FILE_EXISTS || result == ERROR_ALREADY_EXISTS;
}

bool CanWriteFolder(const std::string& folder) { return EnsureDirectory(folder) && CanCreateFileIn(folder); }

bool CanWriteOrCreateFolder(const std::string& folder) {
    std::string existing = folder;
    while (!IsDirectory(existing)) {
        const auto parent = ParentDirToCreate(existing);
        if (!parent) {
            // Down to the drive: its root, when the drive is there at all.
            const size_t colon = existing.find(':');
            if (colon == std::string::npos) return false;
            existing = existing.substr(0, colon + 1) + "\\";
            if (!IsDirectory(existing)) return false;
            break;
        }
        existing = *parent;
    }
    return CanCreateFileIn(existing);
}

bool LiesInControlledFolder(const std::string& path) {
    for (const KNOWNFOLDERID& id : {FOLDERID_Documents, FOLDERID_Desktop, FOLDERID_Pictures, FOLDERID_Music,
                                    FOLDERID_Videos, FOLDERID_Favorites}) {
        // An empty path, when the system does not say, has nothing below it.
        if (IsSameOrBelow(path, KnownFolderPath(id))) return true;
    }
    return false;
}

std::string FullPath(const std::string& path) {
    if (path.empty()) return path;
    const std::wstring wide = AnsiToWide(path);
    std::wstring full(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return path;
        if (length < full.size()) {
            full.resize(length);
            return WideToAnsi(full);
        }
        full.resize(length);  // the size it needs, terminator included
    }
    return path;
}

void EnsureParentDir(const std::string& path) {
    const auto folder = ParentDirToCreate(path);
    // As documented: the write of the file itself reports the failure.
    if (folder) (void)SHCreateDirectoryExA(nullptr, folder->c_str(), nullptr);
}

std::string FirstExisting(const std::vector<std::string>& candidates) {
    for (const auto& candidate : candidates) {
        if (PathExists(candidate)) return candidate;
    }
    return {};
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> entries;
    VisitFolder(folder, [&](const WIN32_FIND_DATAA& found) { entries.push_back(found.cFileName); });
    return entries;
}

bool IsLink(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// Reports nothing, as documented: each call's result is ignored on purpose, and
// what could not go stays for the caller to notice.
void RemoveFolderTree(const std::string& folder) {
    // Listing a link would list its target: a junction planted at a folder the
    // run removes would have an elevated run empty the folder it points to.
    if (IsLink(folder)) {
        (void)RemoveDirectoryA(folder.c_str());
        return;
    }
    VisitFolder(folder, [&](const WIN32_FIND_DATAA& found) {
        const std::string child = folder + "\\" + found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
            (void)SetFileAttributesA(child.c_str(), found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
        }
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            RemoveFolderTree(child);
        } else {
            (void)DeleteFileA(child.c_str());
        }
    });
    (void)RemoveDirectoryA(folder.c_str());
}

std::optional<std::string> ShellFolderPath(int csidl) {
    // Wide: MAX_PATH characters are the folder's limit, but in the UTF-8 code
    // page 260 bytes hold far fewer of them.
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder))) return std::nullopt;
    return WideToAnsi(folder);
}

uint64_t FolderSizeBytes(const std::string& folder) {
    uint64_t total = 0;
    VisitFolder(folder, [&](const WIN32_FIND_DATAA& found) {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                total += FolderSizeBytes(folder + "\\" + found.cFileName);
            }
        } else {
            total += (uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
        }
    });
    return total;
}
