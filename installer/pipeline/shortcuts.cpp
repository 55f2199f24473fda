#include "installer/pipeline/shortcuts.h"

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

bool FolderPath(int csidl, std::string& path) {
    char buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) return false;
    path = buffer;
    return true;
}

}  // namespace

bool CreateShortcut(const std::string& linkPath, const std::string& targetPath, const std::string& workingFolder,
                    const std::string& iconPath, const std::string& description, const std::string& arguments) {
    ComApartment apartment;
    IShellLinkA* rawLink = nullptr;
    HRESULT last = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&rawLink));
    if (FAILED(last)) return false;
    UniqueComPtr<IShellLinkA> link(rawLink);

    link.get()->SetPath(targetPath.c_str());
    link.get()->SetWorkingDirectory(workingFolder.c_str());
    if (!arguments.empty()) link.get()->SetArguments(arguments.c_str());
    if (!description.empty()) link.get()->SetDescription(description.c_str());
    if (!iconPath.empty()) link.get()->SetIconLocation(iconPath.c_str(), 0);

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

void CreateShortcuts(const std::string& destDir) {
    const std::string launcher = destDir + "\\Settings.exe";
    const std::string game = destDir + "\\Korvel Velmora 2010.exe";
    const std::string icon = destDir + "\\game_logo.ico";

    for (int csidl : {CSIDL_DESKTOPDIRECTORY, CSIDL_COMMON_DESKTOPDIRECTORY}) {
        std::string desktop;
        if (!FolderPath(csidl, desktop)) continue;
        CreateShortcut(desktop + kPlayLink, launcher, destDir, icon, kPlayDescription, "");
    }
    for (int csidl : {CSIDL_PROGRAMS, CSIDL_COMMON_PROGRAMS}) {
        std::string programs;
        if (!FolderPath(csidl, programs)) continue;
        const std::string startMenu = programs + kStartMenuFolder;
        SHCreateDirectoryExA(nullptr, startMenu.c_str(), nullptr);
        CreateShortcut(startMenu + kPlayLink, launcher, destDir, icon, kPlayDescription, "");
        CreateShortcut(startMenu + kDirectLink, game, destDir, icon, kDirectDescription, "");
    }
}
