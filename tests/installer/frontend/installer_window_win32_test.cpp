#include "common/file_system.h"
#include "common/win32_text.h"
#include "installer/frontend/installer_window_win32.h"
#include "tests/installer/frontend/installer_session.h"
#include "tests/support/ui_driver.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

namespace {

std::string DefaultFolder() {
    char folder[MAX_PATH] = {};
    EXPECT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, SHGFP_TYPE_CURRENT, folder)));
    return std::string(folder) + "\\Korvel Velmora 2010";
}

void PutOnClipboard(const std::string& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    EXPECT_TRUE(SetClipboardData(CF_TEXT, memory));
    CloseClipboard();
}

// A folder the installer cannot write: its probe file's name is taken by a folder.
std::string UnwritableFolder(const TempDir& scratch) {
    const std::string folder = scratch / "Blocked\\Korvel Velmora 2010";
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, (folder + "\\.write_test_tmp").c_str(), nullptr), ERROR_SUCCESS);
    return folder;
}

}  // namespace

TEST(InstallerWindow, OpensWithTheModeTextsAndTheBoxesFilledFromTheCommandLine) {
    {
        ScratchInstaller installer;
        InstallerSession session(installer.exe, "");
        ASSERT_TRUE(session.window());
        EXPECT_EQ(WindowTextOf(session.window()), "2010 Korvel Velmora Ostrevia PC - Online Setup");
        EXPECT_EQ(session.text(IDC_ISO_PATH), "");
        EXPECT_EQ(session.text(IDC_DEST_PATH), DefaultFolder());
        EXPECT_EQ(WindowTextOf(session.statusLabel()), "Ready. Click 'Start Online Installation' to begin.");
        EXPECT_EQ(session.text(IDC_START), "Start Online Installation");
        EXPECT_TRUE(IsEnabled(session.control(IDC_START)));
        EXPECT_FALSE(IsEnabled(session.control(IDC_CANCEL)));
        EXPECT_EQ(session.text(IDC_COPY_DIAGNOSTICS), "Copy Diagnostics");
        EXPECT_EQ(WindowTextOf(session.launchBox()), "Launch Settings Launcher after installation");
        EXPECT_TRUE(IsChecked(session.launchBox()));
        EXPECT_EQ(SendMessageW(session.progressBar(), PBM_GETRANGE, TRUE, 0), 0);
        EXPECT_EQ(SendMessageW(session.progressBar(), PBM_GETRANGE, FALSE, 0), 100);
        EXPECT_EQ(SendMessageW(session.progressBar(), PBM_GETPOS, 0, 0), 0);
        EXPECT_EQ(WindowTextOf(session.logBox()), "");
        EXPECT_EQ(FocusedControl(session.window()), session.control(IDC_ISO_PATH));
        EXPECT_EQ(session.close(), 0u);
    }
    {
        ScratchInstaller installer;
        InstallerSession session(installer.exe, "--jobs 4 --iso E:\\my-hd.iso --dest \"D:\\My Games\\\\\"");
        ASSERT_TRUE(session.window());
        EXPECT_EQ(session.text(IDC_ISO_PATH), "E:\\my-hd.iso");
        EXPECT_EQ(session.text(IDC_DEST_PATH), "D:\\My Games\\Korvel Velmora 2010");
    }
    {
        ScratchInstaller installer;
        InstallerSession session(installer.exe, "--iso D:\\a.iso --dest");
        ASSERT_TRUE(session.window());
        EXPECT_EQ(session.text(IDC_ISO_PATH), "D:\\a.iso");
        EXPECT_EQ(session.text(IDC_DEST_PATH), "");
    }
    {
        // A package with a payload installer is offline.
        ScratchInstaller installer;
        ASSERT_TRUE(CreateDirectoryA((installer.folder / "payload").c_str(), nullptr));
        WriteFileBytes(installer.folder / "payload\\LLVM-20.1.8-win64.exe", "x");
        InstallerSession session(installer.exe, "--install only-one.iso");
        ASSERT_TRUE(session.window());
        EXPECT_EQ(WindowTextOf(session.window()), "2010 Korvel Velmora Ostrevia PC - Offline Setup");
        EXPECT_EQ(WindowTextOf(session.statusLabel()), "Ready. Click 'Start Offline Installation' to begin.");
        EXPECT_EQ(session.text(IDC_START), "Start Offline Installation");
        EXPECT_EQ(session.text(IDC_ISO_PATH), "");
        EXPECT_EQ(session.text(IDC_DEST_PATH), DefaultFolder());
    }
}

TEST(InstallerWindow, StartRefusesMissingInputsWithAWarningAndStaysUsable) {
    ScratchInstaller installer;
    TempDir scratch;
    const std::string iso = scratch / "game.iso";
    WriteFileBytes(iso, "not really a disc");
    const std::string untouched = scratch / "Untouched";
    struct Case {
        const char* name;
        std::string isoText;
        std::string folderText;
        const char* caption;
        const char* text;
    };
    const Case cases[] = {
        {"empty ISO box", "", untouched, "ISO Required", "Please select your 2010 Korvel Velmora ISO file."},
        {"ISO that does not exist", scratch / "missing.iso", untouched, "ISO Required",
         "Please select your 2010 Korvel Velmora ISO file."},
        {"empty folder box", iso, "", "Destination Required", "Please specify an installation folder."},
        {"folder box of blanks and backslashes", iso, " \\ ", "Destination Required",
         "Please specify an installation folder."},
    };
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());
    for (const Case& c : cases) {
        TypeText(session.control(IDC_ISO_PATH), c.isoText);
        TypeText(session.control(IDC_DEST_PATH), c.folderText);
        HWND box = session.ClickForMessageBox(IDC_START);
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(WindowTextOf(box), c.caption) << c.name;
        EXPECT_EQ(MessageBoxText(box), c.text) << c.name;
        session.Answer(box, IDOK);
        EXPECT_TRUE(IsEnabled(session.control(IDC_START))) << c.name;
        EXPECT_FALSE(IsEnabled(session.control(IDC_CANCEL))) << c.name;
        EXPECT_EQ(session.text(IDC_ISO_PATH), c.isoText) << c.name;
        EXPECT_EQ(WindowTextOf(session.logBox()), "") << c.name << ": no run started";
    }
    EXPECT_FALSE(DirectoryExists(untouched));
    EXPECT_FALSE(DirectoryExists(untouched + "\\Korvel Velmora 2010"));
    EXPECT_EQ(session.close(), 0u);
}

TEST(InstallerWindow, NotElevatedAndUnwritableAsksToRestartAsAdministrator) {
    ScratchInstaller installer("ZelvorInstallerTest.exe");
    TempDir scratch;
    const std::string iso = scratch / "my game.iso";
    WriteFileBytes(iso, "disc");
    const std::string folder = UnwritableFolder(scratch);
    InstallerSession session(installer.exe,
                             "--sdk-zip E:\\sdk.zip --jobs 3 --offline --llvm-exe E:\\llvm.exe --sdk-url "
                             "https://127.0.0.1:9/sdk.zip",
                             {"ZELVOR_TEST_NOT_ELEVATED=1"});
    ASSERT_TRUE(session.window());
    TypeText(session.control(IDC_ISO_PATH), iso);
    TypeText(session.control(IDC_DEST_PATH), folder + "\\");

    // No: this instance stays as it was, apart from the normalised folder.
    HWND question = session.ClickForMessageBox(IDC_START);
    ASSERT_TRUE(question);
    EXPECT_EQ(WindowTextOf(question), "Administrator Elevation Required");
    EXPECT_EQ(MessageBoxText(question), "The chosen installation folder:\n\n" + folder +
                                            "\n\nrequires Administrator permissions to write.\n\nClick 'Yes' to "
                                            "restart setup as Administrator, or 'No' to choose a folder in your "
                                            "user profile.");
    session.Answer(question, IDNO);
    EXPECT_EQ(session.text(IDC_ISO_PATH), iso);
    EXPECT_EQ(session.text(IDC_DEST_PATH), folder);
    EXPECT_TRUE(IsEnabled(session.control(IDC_START)));
    EXPECT_FALSE(IsEnabled(session.control(IDC_CANCEL)));
    EXPECT_EQ(WindowTextOf(session.logBox()), "");
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_EQ(WaitForSingleObject(session.process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));

    // Yes: an elevated instance opens with both boxes filled and this one ends.
    question = session.ClickForMessageBox(IDC_START);
    ASSERT_TRUE(question);
    const std::vector<HWND> before = WindowsOfClass(kInstallerWindowClass);
    AnswerMessageBox(question, IDYES);
    HWND elevated = WaitForNewWindow(kInstallerWindowClass, before);
    ASSERT_TRUE(elevated);
    DWORD elevatedId = 0;
    GetWindowThreadProcessId(elevated, &elevatedId);
    UniqueHandle elevatedProcess(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE | PROCESS_TERMINATE, FALSE, elevatedId));
    ASSERT_TRUE(elevatedProcess);
    EXPECT_EQ(session.WaitForExit(10000), 0u);

    const std::string parameters = "--iso \"" + iso + "\" --dest \"" + folder +
                                   "\" --sdk-zip \"E:\\sdk.zip\" --sdk-url \"https://127.0.0.1:9/sdk.zip\" --jobs 3" +
                                   " --offline --llvm-exe \"E:\\llvm.exe\" --for-user " + AccountSidByName();
    const std::string commandLine = ProcessCommandLine(elevatedProcess.get());
    ASSERT_GE(commandLine.size(), parameters.size()) << commandLine;
    EXPECT_EQ(commandLine.substr(commandLine.size() - parameters.size()), parameters) << commandLine;
    EXPECT_TRUE(WaitUntilIdle(elevated));
    EXPECT_EQ(WindowTextOf(GetDlgItem(elevated, IDC_ISO_PATH)), iso);
    EXPECT_EQ(WindowTextOf(GetDlgItem(elevated, IDC_DEST_PATH)), folder);

    PostMessageA(elevated, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(elevatedProcess.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
}

// A drive letter mapped to a share belongs to this logon session: the elevated
// instance gets the share's own path, or no restart happens at all.
TEST(InstallerWindow, ElevatedRestartNamesMappedDrivePathsByTheirNetworkPath) {
    ScratchInstaller installer("ZelvorInstallerTest.exe");
    TempDir nas;
    const std::string iso = nas / "game.iso";
    WriteFileBytes(iso, "disc");
    TempDir scratch;
    const std::string folder = UnwritableFolder(scratch);

    {
        InstallerSession session(installer.exe, "",
                                 {"ZELVOR_TEST_NOT_ELEVATED=1", "ZELVOR_TEST_NETWORK_PATH=" + nas.path() + "|"});
        ASSERT_TRUE(session.window());
        TypeText(session.control(IDC_ISO_PATH), iso);
        TypeText(session.control(IDC_DEST_PATH), folder);
        HWND question = session.ClickForMessageBox(IDC_START);
        ASSERT_TRUE(question);
        const std::vector<HWND> before = WindowsOfClass(kInstallerWindowClass);
        AnswerMessageBox(question, IDYES);
        ASSERT_TRUE(WaitForWindowGone(question));
        HWND refused = WaitForMessageBox(session.processId(), 10000);
        ASSERT_TRUE(refused);
        EXPECT_EQ(WindowTextOf(refused), "Elevation Not Possible");
        EXPECT_EQ(MessageBoxText(refused),
                  "Setup must restart as Administrator, but " + iso +
                      " lies on a network drive that the administrator's session does not see, and its network path "
                      "could not be found (" +
                      Win32ErrorText(ERROR_NOT_CONNECTED) +
                      ").\n\nCopy it to a local drive, or map the drive for the administrator too, and try again.");
        session.Answer(refused, IDOK);
        EXPECT_EQ(WindowsOfClass(kInstallerWindowClass), before) << "no elevated instance";
        EXPECT_EQ(WaitForSingleObject(session.process(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    }

    InstallerSession session(installer.exe, "",
                             {"ZELVOR_TEST_NOT_ELEVATED=1",
                              "ZELVOR_TEST_NETWORK_PATH=" + nas.path() + "|\\\\nas\\games"});
    ASSERT_TRUE(session.window());
    TypeText(session.control(IDC_ISO_PATH), iso);
    TypeText(session.control(IDC_DEST_PATH), folder);
    HWND question = session.ClickForMessageBox(IDC_START);
    ASSERT_TRUE(question);
    const std::vector<HWND> before = WindowsOfClass(kInstallerWindowClass);
    AnswerMessageBox(question, IDYES);
    HWND elevated = WaitForNewWindow(kInstallerWindowClass, before);
    ASSERT_TRUE(elevated);
    DWORD elevatedId = 0;
    GetWindowThreadProcessId(elevated, &elevatedId);
    UniqueHandle elevatedProcess(
        OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | SYNCHRONIZE | PROCESS_TERMINATE, FALSE, elevatedId));
    ASSERT_TRUE(elevatedProcess);
    const std::string commandLine = ProcessCommandLine(elevatedProcess.get());
    EXPECT_NE(commandLine.find("--iso \"\\\\nas\\games\\game.iso\" --dest \"" + folder + "\""), std::string::npos)
        << commandLine;
    EXPECT_TRUE(WaitUntilIdle(elevated));
    PostMessageA(elevated, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(elevatedProcess.get(), 10000), static_cast<DWORD>(WAIT_OBJECT_0));
}

// Found at Start, before the elevation question or the run: a folder chosen as
// the image, a file where the game folder goes, and a folder that Controlled
// folder access may guard, where administrator rights would not help.
TEST(InstallerWindow, StartRefusesAFolderAsImageAFileInTheWayAndAGuardedFolder) {
    ScratchInstaller installer("ZelvorInstallerTest.exe");
    TempDir scratch;
    const std::string iso = scratch / "game.iso";
    WriteFileBytes(iso, "disc");
    const std::string discFolder = scratch / "disc folder";
    ASSERT_TRUE(CreateDirectoryA(discFolder.c_str(), nullptr));
    const std::string fileInTheWay = scratch / "Korvel Velmora 2010";
    WriteFileBytes(fileInTheWay, "a file");
    // Root writes everywhere under Wine: a folder where the probe file goes
    // makes the game folder under Documents unwritable.
    const std::string guarded = ShellFolderPath(CSIDL_PERSONAL).value_or("?") + "\\Guarded\\Korvel Velmora 2010";
    ASSERT_EQ(SHCreateDirectoryExA(nullptr, (guarded + "\\.write_test_tmp").c_str(), nullptr), ERROR_SUCCESS);

    struct Case {
        const char* name;
        std::string iso;
        std::string folder;
        const char* caption;
        std::string text;
    } cases[] = {
        {"a folder as the image", discFolder, scratch / "Games", "ISO Required",
         discFolder + " is a folder, not a disc image file. Choose the disc image (.iso) itself."},
        {"a file in the way", iso, scratch.path(), "Destination Required",
         "A file named " + fileInTheWay +
             " is in the way of the installation folder. Move it, or choose another folder."},
        {"a guarded folder", iso, guarded, "Folder Blocked",
         "The installation folder cannot be written: " + guarded +
             ". It lies in a folder that Windows Security's Controlled folder access protects, which may be blocking "
             "ZelvorInstaller.exe; administrator rights do not lift that block. Allow the installer under Windows "
             "Security > Ransomware protection > Allow an app through Controlled folder access, or choose another "
             "folder."},
    };
    InstallerSession session(installer.exe, "", {"ZELVOR_TEST_NOT_ELEVATED=1"});
    ASSERT_TRUE(session.window());
    for (const Case& c : cases) {
        TypeText(session.control(IDC_ISO_PATH), c.iso);
        TypeText(session.control(IDC_DEST_PATH), c.folder);
        HWND box = session.ClickForMessageBox(IDC_START);
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(WindowTextOf(box), c.caption) << c.name;
        EXPECT_EQ(MessageBoxText(box), c.text) << c.name;
        session.Answer(box, IDOK);
        EXPECT_EQ(WindowTextOf(session.logBox()), "") << c.name << ": no run started";
    }
    RemoveFolderTree(ShellFolderPath(CSIDL_PERSONAL).value_or("?") + "\\Guarded");
    EXPECT_EQ(session.close(), 0u);
}

// Windows turns CF_TEXT into Unicode with the locale's code page, not this
// program's UTF-8: a path outside that code page must be there as Unicode.
TEST(InstallerWindow, CopyDiagnosticsPutsTheLogAsUnicodeText) {
    ScratchInstaller installer;
    TempDir scratch;
    const std::string iso = scratch / "game.iso";
    WriteFileBytes(iso, "disc");
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());
    TypeText(session.control(IDC_ISO_PATH), iso);
    const std::wstring folder =
        std::wstring(scratch.path().begin(), scratch.path().end()) + L"\\\u0141\u00f3d\u017a \u6e38\u620f";
    SendMessageW(session.control(IDC_DEST_PATH), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(folder.c_str()));
    // The run fails at once: this package has no builder folder.
    HWND box = session.ClickForMessageBox(IDC_START, 60000);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Installation Error");
    session.Answer(box, IDOK);

    box = session.ClickForMessageBox(IDC_COPY_DIAGNOSTICS);
    ASSERT_TRUE(box);
    session.Answer(box, IDOK);
    const std::wstring copied = ClipboardUnicodeText();
    EXPECT_NE(copied.find(L"Target destination: " + folder + L"\\Korvel Velmora 2010\r\n"), std::wstring::npos);
}

TEST(InstallerWindow, CopyDiagnosticsBeforeAnyRunCopiesTheEmptyLog) {
    ScratchInstaller installer;
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());
    PutOnClipboard("left over from before");
    HWND box = session.ClickForMessageBox(IDC_COPY_DIAGNOSTICS);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Diagnostics");
    EXPECT_EQ(MessageBoxText(box), "Diagnostic log copied to the clipboard.");
    session.Answer(box, IDOK);
    EXPECT_EQ(ClipboardText(), "");
}

TEST(InstallerWindow, BrowseFillsTheBoxesFromTheDialogs) {
    ScratchInstaller installer;
    TempDir scratch;
    ASSERT_TRUE(CreateDirectoryA((scratch / "Games").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((scratch / "korvel velmora 2010").c_str(), nullptr));
    const std::string iso = scratch / "picked.iso";
    WriteFileBytes(iso, "disc");
    InstallerSession session(installer.exe, "");
    ASSERT_TRUE(session.window());

    // The chosen folder is the parent; the game folder goes below it unless it is already named so.
    const struct {
        std::string picked;
        std::string box;
    } folders[] = {
        {scratch / "Games", scratch / "Games\\Korvel Velmora 2010"},
        {scratch / "korvel velmora 2010", scratch / "korvel velmora 2010"},
    };
    for (const auto& folder : folders) {
        HWND picker = session.ClickForMessageBox(IDC_BROWSE_DEST);
        ASSERT_TRUE(picker);
        ASSERT_TRUE(ChooseFolderInPicker(picker, folder.picked));
        EXPECT_TRUE(WaitForWindowGone(picker));
        EXPECT_TRUE(WaitUntilIdle(session.window()));
        EXPECT_EQ(session.text(IDC_DEST_PATH), folder.box);
    }

    HWND dialog = session.ClickForMessageBox(IDC_BROWSE_ISO);
    ASSERT_TRUE(dialog);
    ChooseFileInOpenDialog(dialog, iso);
    EXPECT_TRUE(WaitForWindowGone(dialog));
    EXPECT_TRUE(WaitUntilIdle(session.window()));
    EXPECT_EQ(session.text(IDC_ISO_PATH), iso);
}

TEST(InstallerWindow, NotElevatedButWritableStartsTheRunInTheNormalisedFolder) {
    ScratchInstaller installer("ZelvorInstallerTest.exe");
    TempDir scratch;
    const std::string iso = scratch / "game.iso";
    WriteFileBytes(iso, "disc");
    InstallerSession session(installer.exe, "", {"ZELVOR_TEST_NOT_ELEVATED=1"});
    ASSERT_TRUE(session.window());
    TypeText(session.control(IDC_ISO_PATH), iso);
    TypeText(session.control(IDC_DEST_PATH), scratch / "Games");

    // The write test creates the game folder and leaves nothing in it; the
    // run then fails at once, as this package has no builder folder.
    HWND box = session.ClickForMessageBox(IDC_START, 60000);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Installation Error");
    const std::string folder = scratch / "Games\\Korvel Velmora 2010";
    EXPECT_EQ(session.text(IDC_DEST_PATH), folder);
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_FALSE(FileExists(folder + "\\.write_test_tmp"));
    const std::string log = WindowTextOf(session.logBox());
    EXPECT_NE(log.find("Target destination: " + folder + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ERROR: The bundled extract-xiso.exe is missing from the installer package.\r\n"),
              std::string::npos)
        << log;
    session.Answer(box, IDOK);
    EXPECT_TRUE(IsEnabled(session.control(IDC_START)));
}

// Without the UTF-8 code page (a Windows before 10 version 1903 ignores the
// manifest's) both programs say which Windows they need and end, before
// anything touches a path; a headless install says it in its log.
TEST(LegacyCodePage, BothProgramsSayWhichWindowsTheyNeedAndEnd) {
    TempDir package;
    for (const char* program : {"ZelvorInstaller.exe", "ZelvorLauncher.exe"}) {
        SCOPED_TRACE(program);
        const std::string copy = package / program;
        ASSERT_TRUE(CopyFileA((TestBinDir() + "\\" + program).c_str(), copy.c_str(), FALSE));
        ASSERT_TRUE(RemoveUtf8CodePage(copy));
        ProgramWindow run;
        run.Start("\"" + copy + "\"", package.path(), "#32770");
        ASSERT_TRUE(run.window());
        EXPECT_EQ(WindowTextOf(run.window()), "Windows Update Required");
        EXPECT_EQ(MessageBoxText(run.window()),
                  "This program needs Windows 10 version 1903 (May 2019 Update) or later. On this version of Windows, "
                  "folder and file names with characters outside the system's language setting would be changed "
                  "without notice. Please update Windows and run it again.");
        AnswerMessageBox(run.window(), IDOK);
        EXPECT_EQ(run.WaitForExit(10000), 1u);
    }

    const std::string iso = package / "game.iso";
    WriteFileBytes(iso, "disc");
    const ProcessOutcome headless = RunAndCapture("\"" + (package / "ZelvorInstaller.exe") + "\" --install \"" + iso +
                                                      "\" \"" + (package / "Games") + "\"",
                                                  package.path(), 30000);
    EXPECT_EQ(headless.exitCode, 1u);
    EXPECT_EQ(ReadFileBytes(package / "install_last.log"),
              "ERROR: This program needs Windows 10 version 1903 (May 2019 Update) or later. On this version of "
              "Windows, folder and file names with characters outside the system's language setting would be "
              "changed without notice. Please update Windows and run it again.\r\n");
    EXPECT_FALSE(DirectoryExists(package / "Games"));

    // The launcher's headless switch opens no box either: it ends with 1 and writes no result.
    const ProcessOutcome check =
        RunAndCapture("\"" + (package / "ZelvorLauncher.exe") + "\" --check-update", package.path(), 30000);
    EXPECT_FALSE(check.timedOut) << "it waits for a click";
    EXPECT_EQ(check.exitCode, 1u);
    EXPECT_FALSE(FileExists(package / "update_check_result.txt"));
}
