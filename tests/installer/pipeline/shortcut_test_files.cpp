#include "tests/installer/pipeline/shortcut_test_files.h"

#include "common/win_handles.h"

#include <windows.h>
#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

namespace {

const char* const kPlay = "Play 2010 Korvel Velmora Ostrevia";
const char* const kDirect = "Direct launch 2010 Korvel Velmora";

std::string UserName() {
    char name[256] = {};
    DWORD size = sizeof name;
    EXPECT_TRUE(GetUserNameA(name, &size));
    return name;
}

std::string UserPrograms() {
    return "C:\\users\\" + UserName() + "\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";
}

const char* const kCommonPrograms = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
const char* const kFolder = "\\2010 Korvel Velmora Ostrevia";

}  // namespace

ShortcutFields ReadShortcut(const std::string& linkPath) {
    ShortcutFields fields;
    const HRESULT init = CoInitialize(nullptr);
    {
        IShellLinkA* rawLink = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&rawLink)))) {
            ADD_FAILURE() << "no shell link object";
        } else {
            UniqueComPtr<IShellLinkA> link(rawLink);
            IPersistFile* rawFile = nullptr;
            if (SUCCEEDED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile)))) {
                UniqueComPtr<IPersistFile> file(rawFile);
                wchar_t wide[MAX_PATH] = {};
                MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
                fields.loaded = GetFileAttributesA(linkPath.c_str()) != INVALID_FILE_ATTRIBUTES &&
                                SUCCEEDED(file.get()->Load(wide, STGM_READ));
            }
            if (fields.loaded) {
                char text[1024] = {};
                link.get()->GetPath(text, sizeof text, nullptr, SLGP_RAWPATH);
                fields.target = text;
                link.get()->GetWorkingDirectory(text, sizeof text);
                fields.workingFolder = text;
                text[0] = 0;
                link.get()->GetArguments(text, sizeof text);
                fields.arguments = text;
                link.get()->GetDescription(text, sizeof text);
                fields.description = text;
                link.get()->GetIconLocation(text, sizeof text, &fields.iconIndex);
                fields.iconPath = text;
            }
        }
    }
    if (SUCCEEDED(init)) CoUninitialize();
    return fields;
}

std::vector<ExpectedShortcut> InstalledShortcuts() {
    const std::string user = "C:\\users\\" + UserName();
    const std::string userMenu = UserPrograms() + kFolder;
    const std::string commonMenu = std::string(kCommonPrograms) + kFolder;
    return {
        {user + "\\Desktop\\2010 Korvel Velmora Ostrevia.lnk", "Settings.exe", kPlay},
        {"C:\\users\\Public\\Desktop\\2010 Korvel Velmora Ostrevia.lnk", "Settings.exe", kPlay},
        {userMenu + "\\2010 Korvel Velmora Ostrevia.lnk", "Settings.exe", kPlay},
        {userMenu + "\\Direct Game Launch.lnk", "Korvel Velmora 2010.exe", kDirect},
        {commonMenu + "\\2010 Korvel Velmora Ostrevia.lnk", "Settings.exe", kPlay},
        {commonMenu + "\\Direct Game Launch.lnk", "Korvel Velmora 2010.exe", kDirect},
    };
}

void RemoveInstalledShortcuts() {
    for (const ExpectedShortcut& shortcut : InstalledShortcuts()) DeleteFileA(shortcut.linkPath.c_str());
    RemoveDirectoryA((UserPrograms() + kFolder).c_str());
    RemoveDirectoryA((std::string(kCommonPrograms) + kFolder).c_str());
}
