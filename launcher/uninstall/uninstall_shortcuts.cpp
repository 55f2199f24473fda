#include "launcher/uninstall/uninstall_steps.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/win32_text.h"
#include "common/win_handles.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <set>
#include <utility>

namespace {

std::string shortcut_target(const std::string& link_path) {
    IShellLinkA* raw_link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&raw_link)))) {
        return {};
    }
    UniqueComPtr<IShellLinkA> link(raw_link);
    IPersistFile* raw_file = nullptr;
    if (FAILED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&raw_file)))) return {};
    UniqueComPtr<IPersistFile> file(raw_file);
    if (FAILED(file.get()->Load(AnsiToWide(link_path).c_str(), STGM_READ))) return {};
    char target[MAX_PATH] = {};
    // The raw path: resolving could search the disk for a moved target.
    if (FAILED(link.get()->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH))) return {};
    return target;
}

bool is_link_file(const std::string& name) {
    return name.size() > 4 && lstrcmpiA(name.c_str() + name.size() - 4, ".lnk") == 0;
}

// The links in `place` (and, with `with_subfolders`, in its folders) whose
// target lies in the folder, each with the folder it is in.
void links_into(const std::string& place, const std::string& folder, bool with_subfolders,
                std::vector<std::pair<std::string, std::string>>& links) {
    for (const std::string& name : FolderEntries(place)) {
        const std::string path = JoinPath(place, name);
        if (IsDirectory(path)) {
            if (with_subfolders) links_into(path, folder, false, links);
            continue;
        }
        if (is_link_file(name) && IsSameOrBelow(shortcut_target(path), folder)) links.emplace_back(path, place);
    }
}

struct OwnerFolders {
    int desktop;
    int programs;
};

OwnerFolders folders_of(ShortcutOwner owner) {
    if (owner == ShortcutOwner::all_users) return {CSIDL_COMMON_DESKTOPDIRECTORY, CSIDL_COMMON_PROGRAMS};
    return {CSIDL_DESKTOPDIRECTORY, CSIDL_PROGRAMS};
}

std::vector<std::pair<std::string, std::string>> owner_links_into(const std::string& folder, ShortcutOwner owner) {
    const OwnerFolders places = folders_of(owner);
    std::vector<std::pair<std::string, std::string>> links;
    if (const auto desktop = ShellFolderPath(places.desktop)) links_into(*desktop, folder, false, links);
    if (const auto programs = ShellFolderPath(places.programs)) links_into(*programs, folder, true, links);
    return links;
}

}  // namespace

bool shortcuts_into_exist(const std::string& folder, ShortcutOwner owner) {
    ComApartment apartment;
    return !owner_links_into(folder, owner).empty();
}

std::vector<std::string> remove_shortcuts_into(const std::string& folder, ShortcutOwner owner) {
    ComApartment apartment;
    std::vector<std::string> reasons;
    const auto programs = ShellFolderPath(folders_of(owner).programs);
    std::set<std::string> emptied;
    for (const auto& [link, place] : owner_links_into(folder, owner)) {
        // A read-only mark that stays makes the delete below fail and report it.
        (void)SetFileAttributesA(link.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (!DeleteFileA(link.c_str())) {
            reasons.push_back(link + ": " + Win32ErrorText(GetLastError()));
        } else if (programs && place != *programs && IsSameOrBelow(place, *programs)) {
            emptied.insert(place);
        }
    }
    // Only a Start Menu folder that held nothing but our links goes.
    for (const std::string& place : emptied) {
        if (FolderEntries(place).empty() && !RemoveDirectoryA(place.c_str())) {
            reasons.push_back(place + ": " + Win32ErrorText(GetLastError()));
        }
    }
    return reasons;
}
