#include "tests/installer/pipeline/shortcut_test_files.h"

#include "common/win32_text.h"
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

// Through the wide interface, as the installer writes them; the fields in
// this program's ANSI code page, as the installer's texts are.
ShortcutFields ReadShortcut(const std::string& linkPath) {
    ShortcutFields fields;
    const HRESULT init = CoInitialize(nullptr);
    {
        IShellLinkW* rawLink = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                    reinterpret_cast<void**>(&rawLink)))) {
            ADD_FAILURE() << "no shell link object";
        } else {
            UniqueComPtr<IShellLinkW> link(rawLink);
            IPersistFile* rawFile = nullptr;
            if (SUCCEEDED(link.get()->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile)))) {
                UniqueComPtr<IPersistFile> file(rawFile);
                const std::wstring wide = AnsiToWide(linkPath);
                fields.loaded = GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES &&
                                SUCCEEDED(file.get()->Load(wide.c_str(), STGM_READ));
            }
            if (fields.loaded) {
                wchar_t text[1024] = {};
                link.get()->GetPath(text, 1024, nullptr, SLGP_RAWPATH);
                fields.target = WideToAnsi(text);
                link.get()->GetWorkingDirectory(text, 1024);
                fields.workingFolder = WideToAnsi(text);
                text[0] = 0;
                link.get()->GetArguments(text, 1024);
                fields.arguments = WideToAnsi(text);
                link.get()->GetDescription(text, 1024);
                fields.description = WideToAnsi(text);
                link.get()->GetIconLocation(text, 1024, &fields.iconIndex);
                fields.iconPath = WideToAnsi(text);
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
