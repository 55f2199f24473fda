#include "launcher/uninstall/uninstall_steps.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/saves_folder.h"
#include "common/saves_location.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "launcher/uninstall/uninstall.h"

#include <windows.h>

#include <algorithm>

namespace {

constexpr size_t reasons_shown = 5;

void note(std::vector<std::string>& reasons, std::string reason) {
    if (reasons.size() < reasons_shown) reasons.push_back(std::move(reason));
}

struct Settled {
    DWORD error = ERROR_SUCCESS;
    bool behind_link = false;  // a link put on the way after the folder was listed
};

// Deletes one file, link or empty folder through a handle of its own: an
// elevated removal must not delete what a link planted by the player leads
// to, also not one put in place after the folder was listed. The handle opens
// a link itself, not its target, and its final path shows a link on the way.
Settled settle(const std::string& path, bool dry_run) {
    UniqueFileHandle item(CreateFileA(path.c_str(), DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!item) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
        return {error};
    }
    if (ComparablePathText(FinalPathOf(item.get())) != ComparablePathText(path)) return {ERROR_SUCCESS, true};
    if (dry_run) return {};
    FILE_BASIC_INFO basic{};
    if (GetFileInformationByHandleEx(item.get(), FileBasicInfo, &basic, sizeof basic) &&
        (basic.FileAttributes & FILE_ATTRIBUTE_READONLY)) {
        // Times of 0 stay as they are.
        FILE_BASIC_INFO writable{};
        writable.FileAttributes = basic.FileAttributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY);
        if (writable.FileAttributes == 0) writable.FileAttributes = FILE_ATTRIBUTE_NORMAL;
        // One that stays read-only makes the deletion below fail and report it.
        (void)SetFileInformationByHandle(item.get(), FileBasicInfo, &writable, sizeof writable);
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    if (!SetFileInformationByHandle(item.get(), FileDispositionInfo, &disposition, sizeof disposition)) {
        return {GetLastError()};
    }
    return {};
}

struct Walk {
    const std::string& folder;
    const RemovalRule& rule;
    const std::vector<std::string>& saves_folders;
    bool dry_run;
    FolderPass pass;
};

bool in_saves(const Walk& walk, const std::string& path) {
    for (const std::string& saves : walk.saves_folders) {
        if (IsSameOrBelow(path, saves)) return true;
    }
    return false;
}

void settle_item(Walk& walk, const std::string& relative, bool folder) {
    const Settled settled = settle(JoinPath(walk.folder, relative), walk.dry_run);
    if (settled.behind_link) {
        note(walk.pass.reasons, relative + " lies behind a link and was not removed");
        return;
    }
    const DWORD error = settled.error;
    // What stays in it is named on its own.
    if (error == ERROR_SUCCESS || (folder && error == ERROR_DIR_NOT_EMPTY)) return;
    if (error == ERROR_ACCESS_DENIED) walk.pass.needs_administrator = true;
    note(walk.pass.reasons,
         error == ERROR_SHARING_VIOLATION ? in_use_reason(relative) : relative + ": " + Win32ErrorText(error));
}

struct FoundItem {
    std::string name;
    DWORD attributes;
};

// Listed before anything is removed: deletions would disturb the listing.
std::vector<FoundItem> items_in(const std::string& folder) {
    std::vector<FoundItem> items;
    WIN32_FIND_DATAA found{};
    UniqueFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search) return items;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") items.push_back({name, found.dwFileAttributes});
    } while (FindNextFileA(search.get(), &found));
    return items;
}

void walk_folder(Walk& walk, const std::string& relative_folder) {
    for (const FoundItem& item : items_in(JoinPath(walk.folder, relative_folder))) {
        const std::string relative = relative_folder.empty() ? item.name : relative_folder + "\\" + item.name;
        const bool folder = (item.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const bool link = (item.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
        const ItemFate fate = item_fate(walk.rule, relative, folder);
        if (fate == ItemFate::remove_last) continue;
        if (fate == ItemFate::keep || in_saves(walk, JoinPath(walk.folder, relative))) {
            walk.pass.kept.push_back(relative);
            continue;
        }
        // A link in place of one of our folders goes as a link: nothing it leads to is ours.
        if (fate == ItemFate::open_up && !link) walk_folder(walk, relative);
        settle_item(walk, relative, folder && !link);
    }
}

// Removes what is below `path` but `kept_name`, following no link, and notes
// each thing that stays with the system's reason.
void remove_below(const std::string& path, const std::string& kept_name, std::vector<std::string>& reasons) {
    for (const std::string& name : FolderEntries(path)) {
        if (lstrcmpiA(name.c_str(), kept_name.c_str()) == 0) continue;
        const std::string inner = JoinPath(path, name);
        const DWORD attributes = GetFileAttributesA(inner.c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        if (folder && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) remove_below(inner, {}, reasons);
        // A read-only mark that stays makes the removal below fail and report it.
        (void)SetFileAttributesA(inner.c_str(), FILE_ATTRIBUTE_NORMAL);
        const bool gone = folder ? RemoveDirectoryA(inner.c_str()) : DeleteFileA(inner.c_str());
        if (!gone) note(reasons, inner + ": " + Win32ErrorText(GetLastError()));
    }
}

}  // namespace

FolderPass remove_installed_files(const std::string& folder, const RemovalRule& rule,
                                  const std::vector<std::string>& saves_folders, bool dry_run) {
    Walk walk{folder, rule, saves_folders, dry_run, {}};
    walk_folder(walk, {});
    // Listing order is the file system's; the player reads them sorted.
    std::sort(walk.pass.kept.begin(), walk.pass.kept.end());
    return walk.pass;
}

std::string remove_last_file(const std::string& folder, const std::string& name) {
    const Settled settled = settle(JoinPath(folder, name), false);
    if (settled.behind_link) return name + " lies behind a link and was not removed";
    if (settled.error == ERROR_SUCCESS) return {};
    return settled.error == ERROR_SHARING_VIOLATION ? in_use_reason(name) : name + ": " + Win32ErrorText(settled.error);
}

bool may_delete(const std::string& path) { return settle(path, true).error != ERROR_ACCESS_DENIED; }

std::vector<std::string> remove_download_cache(const std::string& cache_folder) {
    std::vector<std::string> reasons;
    // An unknown folder would make "\\*" of the current drive the cache.
    if (cache_folder.empty()) return reasons;
    remove_below(cache_folder, "tools", reasons);
    // Gone only when no tools folder is left in it; what else stays is noted above.
    if (!RemoveDirectoryA(cache_folder.c_str())) {
        const DWORD error = GetLastError();
        if (error != ERROR_DIR_NOT_EMPTY && error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
            note(reasons, cache_folder + ": " + Win32ErrorText(error));
        }
    }
    return reasons;
}
