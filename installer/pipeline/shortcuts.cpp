#include "installer/pipeline/shortcuts.h"

#include "common/file_system.h"
#include "common/win_handles.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace {

constexpr const char* kStartMenuFolder = "\\2010 Korvel Velmora Ostrevia";
constexpr const char* kPlayLink = "\\2010 Korvel Velmora Ostrevia.lnk";
constexpr const char* kDirectLink = "\\Direct Game Launch.lnk";
constexpr const char* kPlayDescription = "Play 2010 Korvel Velmora Ostrevia";
constexpr const char* kDirectDescription = "Direct launch 2010 Korvel Velmora";

}  // namespace

bool CreateShortcut(const std::string& linkPath, const std::string& targetPath, const std::string& workingFolder,
                    const std::string& iconPath, const std::string& description, const std::string& arguments) {
    ComApartment apartment;
    IShellLinkA* rawLink = nullptr;
    HRESULT last = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&rawLink));
    if (FAILED(last)) return false;
    UniqueComPtr<IShellLinkA> link(rawLink);

    // A link missing its target or folder would start nothing useful: not saved.
    if (FAILED(link.get()->SetPath(targetPath.c_str())) ||
        FAILED(link.get()->SetWorkingDirectory(workingFolder.c_str())) ||
        (!arguments.empty() && FAILED(link.get()->SetArguments(arguments.c_str()))) ||
        (!description.empty() && FAILED(link.get()->SetDescription(description.c_str()))) ||
        (!iconPath.empty() && FAILED(link.get()->SetIconLocation(iconPath.c_str(), 0)))) {
        return false;
    }

    IPersistFile* rawFile = nullptr;
    last = link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile));
    if (FAILED(last)) return false;
    UniqueComPtr<IPersistFile> file(rawFile);

    // A path longer than the buffer does not convert and is not written.
    wchar_t widePath[MAX_PATH] = {};
    if (MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, widePath, MAX_PATH) == 0) return false;
    last = file.get()->Save(widePath, TRUE);
    return SUCCEEDED(last);
}

// Each shortcut is a convenience the game folder does without, so a failed
// one is skipped without a word, as the all-users ones are for a standard user.
void CreateShortcuts(const std::string& destDir, bool forThisUser) {
    const std::string launcher = destDir + "\\Settings.exe";
    const std::string game = destDir + "\\Korvel Velmora 2010.exe";
    const std::string icon = destDir + "\\game_logo.ico";

    for (int csidl : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY}) {
        if (csidl == CSIDL_DESKTOPDIRECTORY && !forThisUser) continue;
        const auto desktop = ShellFolderPath(csidl);
        if (!desktop) continue;
        (void)CreateShortcut(*desktop + kPlayLink, launcher, destDir, icon, kPlayDescription, "");
    }
    for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
        if (csidl == CSIDL_PROGRAMS && !forThisUser) continue;
        const auto programs = ShellFolderPath(csidl);
        if (!programs) continue;
        const std::string startMenu = *programs + kStartMenuFolder;
        (void)EnsureDirectory(startMenu);  // a missing folder fails the two saves below
        (void)CreateShortcut(startMenu + kPlayLink, launcher, destDir, icon, kPlayDescription, "");
        (void)CreateShortcut(startMenu + kDirectLink, game, destDir, icon, kDirectDescription, "");
    }
}
