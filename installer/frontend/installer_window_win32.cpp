#include "installer/frontend/installer_window_win32.h"

#include "common/control_builder.h"
#include "common/dpi_scale.h"
#include "common/file_system.h"
#include "common/top_window.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_options.h"
#include "installer/core/install_state.h"
#include "installer/frontend/command_line.h"
#include "installer/frontend/desktop_launch.h"
#include "installer/frontend/elevation.h"
#include "installer/frontend/installer_window_controls.h"
#include "installer/frontend/installer_window.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/install_pipeline.h"
#include "installer/pipeline/installer_messages.h"
#include "installer/pipeline/preflight_text.h"
#include "installer/toolchain/cached_download.h"
#include "installer/pipeline/saves_destination.h"

#include <commctrl.h>
#include <commdlg.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <thread>

namespace {

// Set when a run succeeded; Start is then "Play / Settings" for good.
std::atomic<bool> installCompleted{false};

InstallerControls controls;
// Made for the window's DPI, and anew when it changes; they live until the message loop has ended.
WindowFonts windowFonts;
// The control that had the keyboard focus when the window was last deactivated.
HWND lastFocus = nullptr;

using UniqueItemList = UniqueCoTaskMemory<PIDLIST_ABSOLUTE>;

std::string BoxText(HWND box) {
    char text[MAX_PATH] = {};
    GetWindowTextA(box, text, MAX_PATH);
    return text;
}

// A disabled control cannot take keys: the focus moves on first, or the
// keyboard would go dead until the mouse is used.
void DisableControl(HWND control, HWND heir) {
    if (GetFocus() == control) SetFocus(heir);
    EnableWindow(control, FALSE);
}

// Empty when Settings.exe was started (or handed to the desktop shell), else why not.
std::string StartInstalledLauncher() {
    if (installedFolder.empty()) return "no installation has finished";
    const std::string launcher = installedFolder + "\\Settings.exe";
    // The desktop shell would take a missing program without a word.
    if (!PathExists(launcher)) return Win32ErrorText(ERROR_FILE_NOT_FOUND);
    // Elevated, this process may be an administrator's account: the launcher,
    // and the game after it, must run as the player, with the player's saves.
    if (IsProcessElevated()) {
        if (StartAsDesktopUser(launcher, installedFolder)) return {};
        LogLine(
            "NOTE: No desktop shell could start the Settings Launcher as the signed-in user; it runs with this "
            "installer's administrator rights.");
    }
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(installerWindow, "open", launcher.c_str(), nullptr, installedFolder.c_str(), SW_SHOWNORMAL));
    if (result > 32) return {};
    return Win32ErrorText(GetLastError());
}

void ReportLauncherNotStarted(const std::string& reason) {
    MessageBoxA(installerWindow, ("The Settings Launcher could not be started: " + reason).c_str(), "Play / Settings",
                MB_OK | MB_ICONERROR);
}

void OnBrowseIso() {
    char file[MAX_PATH] = {};
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = installerWindow;
    dialog.lpstrFilter = "Xbox 360 ISO Image (*.iso)\0*.iso\0All Files (*.*)\0*.*\0";
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    if (GetOpenFileNameA(&dialog)) SetWindowTextA(controls.isoBox, file);
}

void OnBrowseDestination() {
    char displayName[MAX_PATH] = {};
    BROWSEINFOA browse{};
    browse.hwndOwner = installerWindow;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = "Select the parent folder for 2010 Korvel Velmora PC";
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    const UniqueItemList chosen(SHBrowseForFolderA(&browse));
    if (!chosen) return;
    char folder[MAX_PATH] = {};
    if (!SHGetPathFromIDListA(chosen.get(), folder)) return;
    SetWindowTextA(controls.destBox, NormalizeDestination(folder).c_str());
}

void OnStart() {
    if (installCompleted.load()) {
        const std::string failure = StartInstalledLauncher();
        if (!failure.empty()) ReportLauncherNotStarted(failure);
        return;
    }
    if (installRunning.load()) return;
    // Full paths: the run's tools work in other folders than this one.
    const std::string isoText = FullPath(BoxText(controls.isoBox));
    const std::string folderText = BoxText(controls.destBox);
    if (isoText.empty() || !PathExists(isoText)) {
        MessageBoxA(installerWindow, "Please select your 2010 Korvel Velmora ISO file.", "ISO Required",
                    MB_OK | MB_ICONWARNING);
        return;
    }
    // Blanks and backslashes alone name no folder either.
    const std::string folder = FullPath(NormalizeDestination(folderText));
    if (folder.empty()) {
        MessageBoxA(installerWindow, "Please specify an installation folder.", "Destination Required",
                    MB_OK | MB_ICONWARNING);
        return;
    }
    SetWindowTextA(controls.destBox, folder.c_str());
    if (IsDirectory(isoText)) {
        MessageBoxA(installerWindow, IsoIsFolderMessage(isoText).c_str(), "ISO Required", MB_OK | MB_ICONWARNING);
        return;
    }
    if (PathExists(folder) && !IsDirectory(folder)) {
        MessageBoxA(installerWindow, FileInTheWayMessage(folder).c_str(), "Destination Required",
                    MB_OK | MB_ICONWARNING);
        return;
    }
    // Before the write check, which creates the folder.
    if (const auto refusal = SavesDestinationRefusal(folder)) {
        MessageBoxA(installerWindow, refusal->c_str(), "Destination Not Allowed", MB_OK | MB_ICONWARNING);
        return;
    }
    if (!IsProcessElevated() && !CanWriteFolder(folder)) {
        // Administrator rights do not lift Controlled folder access: offering them would not help.
        if (LiesInControlledFolder(folder)) {
            MessageBoxA(installerWindow, FolderNotWritableMessage(folder, true).c_str(), "Folder Blocked",
                        MB_OK | MB_ICONWARNING);
            return;
        }
        const int answer = MessageBoxA(installerWindow, ElevationQuestion(folder).c_str(),
                                       "Administrator Elevation Required", MB_ICONQUESTION | MB_YESNO);
        if (answer == IDYES) RelaunchElevated(installerWindow, isoText, folder);
        return;
    }
    EnableWindow(controls.cancelButton, TRUE);
    // The log box, not Cancel, takes the focus from Start: an Enter meant for
    // Start must not cancel the run it just started.
    DisableControl(controls.startButton, controls.logBox);
    try {
        WorkerThread(isoText, folder);
    } catch (const std::system_error& error) {
        // Without a worker no run will ever report back: end this one as failed.
        LogLine(std::string("ERROR: The installation could not be started: ") + error.what());
        PostMessageA(installerWindow, WM_INSTALL_FINISHED, static_cast<WPARAM>(InstallFailure::Unexpected), 0);
    }
}

void OnCancel() {
    if (!installRunning.load()) return;
    cancelRequested.store(true);
    SetWindowTextA(controls.statusLabel, "Cancelling... (stopping the running step)");
    DisableControl(controls.cancelButton, controls.logBox);
}

// Hands `size` bytes to the clipboard in `format`; true when it took them.
bool PutOnClipboard(UINT format, const void* bytes, size_t size) {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!memory) return false;
    bool taken = false;
    if (void* target = GlobalLock(memory)) {
        std::memcpy(target, bytes, size);
        GlobalUnlock(memory);
        taken = SetClipboardData(format, memory) != nullptr;
    }
    // The clipboard owns the memory only once it has taken it.
    if (!taken) GlobalFree(memory);
    return taken;
}

void OnCopyDiagnostics() {
    if (!OpenClipboard(installerWindow)) return;
    // Should it fail, so does SetClipboardData below, and nothing is claimed.
    (void)EmptyClipboard();
    const std::string text = LogTextSnapshot();
    // Windows would make the Unicode text from CF_TEXT with the locale's code
    // page, not this program's UTF-8: non-ASCII paths would paste garbled.
    const std::wstring wide = AnsiToWide(text);
    const bool copied = PutOnClipboard(CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)) &&
                        PutOnClipboard(CF_TEXT, text.c_str(), text.size() + 1);
    CloseClipboard();
    if (copied) {
        MessageBoxA(installerWindow, "Diagnostic log copied to the clipboard.", "Diagnostics",
                    MB_OK | MB_ICONINFORMATION);
    }
}

void OnInstallFinished(WPARAM wparam) {
    const auto result = static_cast<int32_t>(static_cast<uint32_t>(wparam & 0xFFFFFFFFu));
    EnableWindow(controls.startButton, TRUE);
    DisableControl(controls.cancelButton, controls.startButton);
    if (result == 0) {
        installCompleted.store(true);
        SetWindowTextA(controls.startButton, "Play / Settings");
        const bool asked = SendMessageA(controls.launchBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
        const std::string failure = asked ? StartInstalledLauncher() : std::string();
        MessageBoxA(installerWindow, InstallCompleteText(asked, failure).c_str(), "Installation Complete",
                    MB_OK | MB_ICONINFORMATION);
    } else if (result == static_cast<int32_t>(InstallFailure::Cancelled)) {
        MessageBoxA(installerWindow, "Installation cancelled. Nothing was deleted from your saves.", "Cancelled",
                    MB_OK | MB_ICONINFORMATION);
    } else {
        MessageBoxA(installerWindow, InstallFailedText(failureMessage).c_str(), "Installation Error",
                    MB_OK | MB_ICONERROR);
    }
}

void OnCommand(int id) {
    switch (id) {
    case IDC_BROWSE_ISO: OnBrowseIso(); break;
    case IDC_BROWSE_DEST: OnBrowseDestination(); break;
    case IDC_START: OnStart(); break;
    case IDC_CANCEL: OnCancel(); break;
    case IDC_COPY_DIAGNOSTICS: OnCopyDiagnostics(); break;
    default: break;
    }
}

bool IsPushButton(HWND control) {
    char windowClass[16] = {};
    GetClassNameA(control, windowClass, sizeof windowClass);
    return lstrcmpiA(windowClass, "Button") == 0 && (GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON;
}

LRESULT CALLBACK InstallerWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
        InitCommonControlsEx(&init);
        break;
    }
    case WM_DESTROY:
        cancelRequested.store(true);
        PostQuitMessage(0);
        return 0;
    case WM_COMMAND: OnCommand(LOWORD(wparam)); break;
    case WM_INSTALL_FINISHED: OnInstallFinished(wparam); break;
    case DM_GETDEFID: {
        // Enter presses the focused button, and Start from anywhere else.
        HWND focus = GetFocus();
        const int id = focus && IsPushButton(focus) ? GetDlgCtrlID(focus) : IDC_START;
        return MAKELRESULT(id, DC_HASDEFID);
    }
    case WM_NEXTDLGCTL: {
        // The multi-line log box asks its parent to move on when Tab reaches it.
        HWND next = lparam ? reinterpret_cast<HWND>(wparam) : GetNextDlgTabItem(window, GetFocus(), wparam != 0);
        if (next) SetFocus(next);
        return 0;
    }
    case WM_DPICHANGED:
        FollowDpiChange(controls.layout, windowFonts, LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        return 0;
    case WM_ACTIVATE:
        // A message box or the other program took the focus: give it back where it was.
        if (RestoreFocusOnActivate(window, wparam, lastFocus, nullptr)) return 0;
        break;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

int RunInstallerWindow(HINSTANCE instance, int showCommand, const std::string& isoText, const std::string& destText) {
    // The new-style folder picker and ShellExecute expect COM on this thread.
    const ComApartment com;

    RegisterWindowClass(instance, kInstallerWindowClass, InstallerWindowProc,
                        LoadIconA(instance, MAKEINTRESOURCEA(101)));

    constexpr int kSize = 640;
    const InstallerWindowTexts texts = WindowTextsForMode(installOptions.offlineMode, ZelvorCacheDir());
    installerWindow =
        CreateWindowExA(0, kInstallerWindowClass, texts.title.c_str(), WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        CW_USEDEFAULT, CW_USEDEFAULT, kSize, kSize, nullptr, nullptr, instance, nullptr);
    if (!installerWindow) return 1;
    // The sizes are at 96 DPI: the window takes its monitor's DPI before
    // anything is placed in it.
    const UINT dpi = GetDpiForWindow(installerWindow);
    CentreInWorkArea(installerWindow, ScaleForDpi(kSize, dpi), ScaleForDpi(kSize, dpi));
    windowFonts = MakeWindowFonts(dpi);
    controls = CreateInstallerControls(installerWindow, dpi, windowFonts, texts, isoText, destText);
    AttachLogControls(controls.logBox, controls.statusLabel, controls.progressBar);
    // Focus rectangles show from the start, not only after the first key press.
    SendMessageA(installerWindow, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    ShowWindow(installerWindow, showCommand);
    UpdateWindow(installerWindow);
    SetFocus(controls.isoBox);

    int exitCode = 0;
    MSG message{};
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            exitCode = static_cast<int>(message.wParam);
            break;
        }
        if (got == -1) break;
        // Escape closes nothing here; the multi-line log box would turn it into WM_CLOSE.
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) continue;
        if (IsDialogMessageA(installerWindow, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }

    if (installRunning.load()) {
        cancelRequested.store(true);
        for (int poll = 0; poll < 120 && installRunning.load(); ++poll) Sleep(50);
    }
    windowFonts = {};
    return exitCode;
}

}  // namespace

int InstallerWindow(HINSTANCE instance, int showCommand, const std::string& isoText, const std::string& destText) {
    const int exitCode = RunInstallerWindow(instance, showCommand, isoText, destText);
    // A worker that outlived the wait must not see the log and the options
    // destroyed under it: ExitProcess ends the other threads before any cleanup.
    if (installRunning.load()) ExitProcess(static_cast<UINT>(exitCode));
    return exitCode;
}

void WorkerThread(std::string isoText, std::string folder) {
    // The thread owns both texts through its capture and frees them when it ends.
    std::thread([isoText = std::move(isoText), folder = std::move(folder)] {
        // The outcome reaches the window as WM_INSTALL_FINISHED.
        (void)RunInstall(isoText, folder);
    }).detach();
}
