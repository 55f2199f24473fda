#include "launcher/uninstall/uninstall_steps.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/uninstall_entry_text.h"
#include "common/win32_text.h"
#include "common/win_handles.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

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

// How many links it removed.
int remove_links_in(const std::string& place, const std::string& folder, bool with_subfolders,
                    std::vector<std::string>& reasons) {
    int removed = 0;
    for (const std::string& name : FolderEntries(place)) {
        const std::string path = JoinPath(place, name);
        if (IsDirectory(path)) {
            if (!with_subfolders) continue;
            // Only a Start Menu folder that held nothing but our links goes.
            if (remove_links_in(path, folder, false, reasons) > 0 && FolderEntries(path).empty() &&
                !RemoveDirectoryA(path.c_str())) {
                reasons.push_back(path + ": " + Win32ErrorText(GetLastError()));
            }
            continue;
        }
        if (!is_link_file(name) || !PathIsInFolder(shortcut_target(path), folder)) continue;
        // A read-only mark that stays makes the delete below fail and report it.
        (void)SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (DeleteFileA(path.c_str())) {
            ++removed;
        } else {
            reasons.push_back(path + ": " + Win32ErrorText(GetLastError()));
        }
    }
    return removed;
}

}  // namespace

std::vector<std::string> remove_shortcuts_into(const std::string& folder) {
    ComApartment apartment;
    std::vector<std::string> reasons;
    for (int csidl : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY}) {
        if (const auto desktop = ShellFolderPath(csidl)) remove_links_in(*desktop, folder, false, reasons);
    }
    for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
        if (const auto programs = ShellFolderPath(csidl)) remove_links_in(*programs, folder, true, reasons);
    }
    return reasons;
}
