#include "installer/pipeline/shortcuts.h"

#include "common/file_system.h"
#include "common/win32_text.h"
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
    // The wide interface: Windows then stores the paths in Unicode, which any
    // program reads back whatever its code page, as Explorer's is not UTF-8.
    const std::wstring link = AnsiToWide(linkPath);
    // A path longer than the shell's buffers is not written.
    if (link.size() >= MAX_PATH) return false;
    ComApartment apartment;
    IShellLinkW* rawLink = nullptr;
    HRESULT last = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&rawLink));
    if (FAILED(last)) return false;
    UniqueComPtr<IShellLinkW> shellLink(rawLink);

    // A link missing its target or folder would start nothing useful: not saved.
    if (FAILED(shellLink.get()->SetPath(AnsiToWide(targetPath).c_str())) ||
        FAILED(shellLink.get()->SetWorkingDirectory(AnsiToWide(workingFolder).c_str())) ||
        (!arguments.empty() && FAILED(shellLink.get()->SetArguments(AnsiToWide(arguments).c_str()))) ||
        (!description.empty() && FAILED(shellLink.get()->SetDescription(AnsiToWide(description).c_str()))) ||
        (!iconPath.empty() && FAILED(shellLink.get()->SetIconLocation(AnsiToWide(iconPath).c_str(), 0)))) {
        return false;
    }

    IPersistFile* rawFile = nullptr;
    last = shellLink.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile));
    if (FAILED(last)) return false;
    UniqueComPtr<IPersistFile> file(rawFile);
    last = file.get()->Save(link.c_str(), TRUE);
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
