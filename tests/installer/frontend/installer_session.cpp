#include "tests/installer/frontend/installer_session.h"

#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <winternl.h>

namespace {

// The test's own environment with the entries added, as a block for CreateProcess.
std::string EnvironmentBlock(const std::vector<std::string>& added) {
    std::string block;
    const char* own = GetEnvironmentStringsA();
    for (const char* entry = own; *entry; entry += lstrlenA(entry) + 1) block.append(entry).push_back('\0');
    FreeEnvironmentStringsA(const_cast<char*>(own));
    for (const std::string& entry : added) block.append(entry).push_back('\0');
    block.push_back('\0');
    return block;
}

struct ChildSearch {
    const char* windowClass;
    DWORD style;  // bits the child must have, 0 for any
    HWND found;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<ChildSearch*>(param);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    if (lstrcmpiA(name, search->windowClass) == 0 && (style & search->style) == search->style) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND FindChild(HWND window, const char* windowClass, DWORD style) {
    ChildSearch search{windowClass, style, nullptr};
    EnumChildWindows(window, MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

ScratchInstaller::ScratchInstaller(const char* program) {
    EXPECT_TRUE(CopyFileA((TestBinDir() + "\\" + program).c_str(), exe.c_str(), FALSE)) << program;
}

InstallerSession::InstallerSession(const std::string& exe, const std::string& arguments,
                                   const std::vector<std::string>& environment) {
    program_.Start("\"" + exe + "\" " + arguments, exe.substr(0, exe.find_last_of('\\')), kInstallerWindowClass,
                   EnvironmentBlock(environment));
    WaitUntilIdle(window());
}

std::string InstallerSession::text(int id) const { return WindowTextOf(control(id)); }

HWND InstallerSession::logBox() const { return FindChild(window(), "Edit", ES_MULTILINE); }
HWND InstallerSession::progressBar() const { return FindChild(window(), PROGRESS_CLASSA, 0); }
// The status line sits right above the bar and was created right before it.
HWND InstallerSession::statusLabel() const { return GetWindow(progressBar(), GW_HWNDPREV); }
HWND InstallerSession::launchBox() const { return FindChild(window(), "Button", BS_AUTOCHECKBOX); }

HWND InstallerSession::ClickForMessageBox(int id, DWORD timeoutMs) const {
    ClickButtonOpeningDialog(control(id));
    return WaitForMessageBox(processId(), timeoutMs);
}

void InstallerSession::Answer(HWND box, int button) const {
    AnswerMessageBox(box, button);
    EXPECT_TRUE(WaitForWindowGone(box)) << "the box did not close";
    EXPECT_TRUE(WaitUntilIdle(window()));
}

std::string ProcessCommandLine(HANDLE process) {
    using QueryProcess = NTSTATUS(NTAPI*)(HANDLE, PROCESSINFOCLASS, PVOID, ULONG, PULONG);
    const auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(process, ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return {};
    PEB peb{};
    RTL_USER_PROCESS_PARAMETERS parameters{};
    if (!ReadProcessMemory(process, basic.PebBaseAddress, &peb, sizeof peb, nullptr) ||
        !ReadProcessMemory(process, peb.ProcessParameters, &parameters, sizeof parameters, nullptr)) {
        return {};
    }
    std::wstring line(parameters.CommandLine.Length / sizeof(wchar_t), L'\0');
    if (!ReadProcessMemory(process, parameters.CommandLine.Buffer, line.data(), parameters.CommandLine.Length, nullptr))
        return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), static_cast<int>(line.size()), text.data(), size, nullptr, nullptr);
    return text;
}
