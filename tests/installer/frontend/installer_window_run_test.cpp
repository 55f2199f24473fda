// Installs started from the installer window, in the pipeline test package
// with the toolchain provisioned in the prefix.
#include "common/file_system.h"
#include "common/win32_text.h"
#include "installer/frontend/installer_window_win32.h"
#include "tests/installer/frontend/installer_session.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/support/standin_calls.h"
#include "tests/support/ui_driver.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

namespace {

constexpr DWORD kRunTimeoutMs = 180000;

// A package copy whose launcher records every start, and an install folder.
struct WindowScene {
    TempDir root;
    std::string package = root / "Zelvor Package";
    std::string dest = root / "Games\\Korvel Velmora 2010";
    std::string iso = PackageDisc("pal.iso");

    WindowScene() {
        CopyPackage(package);
        EXPECT_TRUE(CopyFileA((TestBinDir() + "\\wn_launcher_record.exe").c_str(),
                              (package + "\\builder\\launcher\\ZelvorLauncher.exe").c_str(), FALSE));
    }
    std::string exe() const { return package + "\\ZelvorInstaller.exe"; }
    std::string arguments() const { return "--jobs 3 --iso \"" + iso + "\" --dest \"" + dest + "\""; }
    std::string log() const { return ReadFileBytes(package + "\\install_last.log"); }
    std::string launcherStarts() const { return ReadFileBytes(dest + "\\launcher_starts.txt"); }
};

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Starts a run and checks the window went into its running state. The click
// focuses Start, which hands the focus to the log box as it is disabled.
void StartRun(const InstallerSession& session) {
    ClickButton(session.control(IDC_START));
    EXPECT_FALSE(IsEnabled(session.control(IDC_START)));
    EXPECT_TRUE(IsEnabled(session.control(IDC_CANCEL)));
    EXPECT_EQ(FocusedControl(session.window()), session.logBox());
}

// The build stand-in waits to be killed: its process and the one it started.
struct HangingBuild {
    std::string pids;
    UniqueHandle build;
    UniqueHandle grandchild;

    explicit HangingBuild(const TempDir& root) : pids(root / "build pids") {
        EXPECT_TRUE(CreateDirectoryA(pids.c_str(), nullptr));
    }
    bool WaitUntilRunning() {
        const ULONGLONG deadline = GetTickCount64() + kRunTimeoutMs;
        while (!FileExists(pids + "\\build.pid") || !FileExists(pids + "\\grandchild.pid")) {
            if (GetTickCount64() >= deadline) return false;
            Sleep(100);
        }
        build.reset(OpenProcess(SYNCHRONIZE, FALSE, std::stoul(ReadFileBytes(pids + "\\build.pid"))));
        grandchild.reset(OpenProcess(SYNCHRONIZE, FALSE, std::stoul(ReadFileBytes(pids + "\\grandchild.pid"))));
        DeleteFileA((pids + "\\build.pid").c_str());
        DeleteFileA((pids + "\\grandchild.pid").c_str());
        return build && grandchild;
    }
    bool Ended(DWORD timeoutMs) const {
        return WaitForSingleObject(build.get(), timeoutMs) == WAIT_OBJECT_0 &&
               WaitForSingleObject(grandchild.get(), timeoutMs) == WAIT_OBJECT_0;
    }
};

std::string Environment(const std::string& name, const std::string& value) { return name + "=" + value; }

// The hanging build prints nothing after its third stage: once that line is in
// the box, no output is on its way that would change the status line.
bool WaitForTheHangingStage(const InstallerSession& session) {
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (!EndsWith(WindowTextOf(session.logBox()), "[3/6] Compiling the game code\r\n")) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(50);
    }
    return true;
}

}  // namespace

TEST(InstallerWindowRun, SuccessShowsTheLogAndStartsTheLauncherOnlyWhenTicked) {
    for (const bool ticked : {true, false}) {
        SCOPED_TRACE(ticked ? "launch box ticked" : "launch box unticked");
        WindowScene scene;
        InstallerSession session(scene.exe(), scene.arguments());
        ASSERT_TRUE(session.window());
        if (!ticked) SetChecked(session.launchBox(), false);
        StartRun(session);

        HWND box = WaitForMessageBox(session.processId(), kRunTimeoutMs);
        ASSERT_TRUE(box);
        EXPECT_EQ(WindowTextOf(box), "Installation Complete");
        // The launcher's start is told only when there was one.
        EXPECT_EQ(MessageBoxText(box),
                  ticked
                      ? "Installation completed successfully!\n\nThe port was compiled from your own ISO and the "
                        "Settings Launcher is starting now so you can configure and play."
                      : "Installation completed successfully!\n\nThe port was compiled from your own ISO. Use Play / "
                        "Settings to configure and play.");
        // The log box holds exactly what the run logged, ending with its success lines.
        const std::string log = scene.log();
        EXPECT_EQ(WindowTextOf(session.logBox()), log);
        EXPECT_TRUE(EndsWith(log,
                             "[STEP 100%] Installation completed successfully!\r\n"
                             "SUCCESS: Online install finished.\r\n"))
            << log;
        EXPECT_EQ(SendMessageW(session.progressBar(), PBM_GETPOS, 0, 0), 100);
        EXPECT_EQ(WindowTextOf(session.statusLabel()), "Installation completed successfully!");
        EXPECT_EQ(session.text(IDC_START), "Play / Settings");
        EXPECT_TRUE(IsEnabled(session.control(IDC_START)));
        EXPECT_FALSE(IsEnabled(session.control(IDC_CANCEL)));
        // The launcher was started before the box was shown, in the game folder,
        // by the desktop's shell: Wine takes every process for elevated.
        const std::string started = "started in " + scene.dest + " by explorer.exe\r\n";
        EXPECT_EQ(scene.launcherStarts(), ticked ? started : "");
        session.Answer(box, IDOK);

        // Play / Settings starts the launcher on every press.
        ClickButton(session.control(IDC_START));
        const std::string expected = ticked ? started + started : started;
        for (int wait = 0; wait < 100 && scene.launcherStarts() != expected; ++wait) Sleep(100);
        EXPECT_EQ(scene.launcherStarts(), expected);
        EXPECT_EQ(WaitForMessageBox(session.processId(), 500), nullptr);

        HWND copied = session.ClickForMessageBox(IDC_COPY_DIAGNOSTICS);
        ASSERT_TRUE(copied);
        session.Answer(copied, IDOK);
        EXPECT_EQ(ClipboardText(), log);
        EXPECT_EQ(session.close(), 0u);
    }
}

TEST(InstallerWindowRun, CancelStopsTheBuildAndASecondStartRunsAgainUntilTheWindowCloses) {
    WindowScene scene;
    HangingBuild hanging(scene.root);
    InstallerSession session(scene.exe(), scene.arguments(), {Environment("PL_BUILD_HANG", hanging.pids)});
    ASSERT_TRUE(session.window());
    StartRun(session);
    ASSERT_TRUE(hanging.WaitUntilRunning()) << scene.log();
    ASSERT_TRUE(WaitForTheHangingStage(session)) << scene.log();

    ClickButton(session.control(IDC_CANCEL));
    EXPECT_EQ(WindowTextOf(session.statusLabel()), "Cancelling... (stopping the running step)");
    EXPECT_FALSE(IsEnabled(session.control(IDC_CANCEL)));
    EXPECT_FALSE(IsEnabled(session.control(IDC_START)));
    HWND box = WaitForMessageBox(session.processId(), kRunTimeoutMs);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Cancelled");
    EXPECT_EQ(MessageBoxText(box), "Installation cancelled. Nothing was deleted from your saves.");
    EXPECT_TRUE(hanging.Ended(0)) << "the build's processes outlived the run";
    const std::string firstRun = scene.log();
    EXPECT_TRUE(EndsWith(firstRun, "Installation cancelled by the user.\r\n[STEP 0%] Cancelled.\r\n")) << firstRun;
    session.Answer(box, IDOK);
    EXPECT_EQ(session.text(IDC_START), "Start Online Installation");
    EXPECT_TRUE(IsEnabled(session.control(IDC_START)));
    EXPECT_FALSE(IsEnabled(session.control(IDC_CANCEL)));

    // The same options run again; the log goes on after the first run.
    StartRun(session);
    ASSERT_TRUE(hanging.WaitUntilRunning());
    ASSERT_TRUE(WaitForTheHangingStage(session));
    const std::string bothRuns = WindowTextOf(session.logBox());
    EXPECT_EQ(bothRuns.rfind(firstRun + "[STEP 2%] Checking system requirements...\r\n", 0), 0u) << bothRuns;
    EXPECT_EQ(scene.log(), bothRuns);

    // Closing the window during the run cancels it and ends the program.
    EXPECT_EQ(session.close(15000), 0u);
    EXPECT_TRUE(hanging.Ended(5000)) << "the build's processes outlived the program";
    EXPECT_TRUE(EndsWith(scene.log(), "Installation cancelled by the user.\r\n[STEP 0%] Cancelled.\r\n"))
        << scene.log();
}

TEST(InstallerWindowRun, AFailedRunReportsAnErrorAndEnablesStartAgain) {
    WindowScene scene;
    InstallerSession session(scene.exe(), scene.arguments(), {Environment("PL_BUILD_EXIT", "3")});
    ASSERT_TRUE(session.window());
    StartRun(session);
    HWND box = WaitForMessageBox(session.processId(), kRunTimeoutMs);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Installation Error");
    // The cause and where to look come first, with the cache folder as the player's own path.
    EXPECT_EQ(MessageBoxText(box),
              "Installation failed: The game build failed (exit code 3). See the log above and the workspace log "
              "under " +
                  ShellFolderPath(CSIDL_LOCAL_APPDATA).value_or("?") +
                  "\\Zelvor\\build.\n\nThe diagnostic log describes which step failed; you can re-run setup and "
                  "completed downloads/extraction will be reused.");
    const std::string log = scene.log();
    EXPECT_TRUE(EndsWith(log, "[STEP 0%] Failed.\r\n")) << log;
    EXPECT_NE(log.find("ERROR: The game build failed (exit code 3)."), std::string::npos) << log;
    EXPECT_EQ(WindowTextOf(session.logBox()), log);
    EXPECT_EQ(SendMessageW(session.progressBar(), PBM_GETPOS, 0, 0), 0);
    session.Answer(box, IDOK);
    EXPECT_EQ(session.text(IDC_START), "Start Online Installation");
    EXPECT_TRUE(IsEnabled(session.control(IDC_START)));
    EXPECT_FALSE(IsEnabled(session.control(IDC_CANCEL)));
    EXPECT_EQ(scene.launcherStarts(), "");
}

// The window as the elevated restart opens it: the account named on its
// command line gets the grant; a text that is no SID is not taken, and the
// grant falls back to the account the installer runs as.
TEST(InstallerWindowRun, TheElevatedRestartGrantsTheAccountItWasGiven) {
    struct Case {
        const char* given;
        bool taken;
    };
    const Case cases[] = {
        {"S-1-5-21-1111111111-2222222222-3333333333-1001", true},
        {"S-1-5-21-1111111111-2222222222-3333333333-1001:(OI)(CI)F", false},
        {"Administrators", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        WindowScene scene;
        const std::string record = scene.root / "calls.txt";
        InstallerSession session(scene.exe(), scene.arguments() + " --for-user \"" + c.given + "\"",
                                 {Environment(kStandInRecord, record)});
        ASSERT_TRUE(session.window());
        SetChecked(session.launchBox(), false);
        StartRun(session);
        HWND box = WaitForMessageBox(session.processId(), kRunTimeoutMs);
        ASSERT_TRUE(box);
        EXPECT_EQ(WindowTextOf(box), "Installation Complete") << scene.log();
        session.Answer(box, IDOK);

        // The grant is the first icacls call; the programs' own access lists follow it.
        const std::vector<RecordedCall> calls = RecordedCalls(record);
        const auto grant =
            std::find_if(calls.begin(), calls.end(), [](const RecordedCall& call) { return call[0] == "icacls"; });
        ASSERT_NE(grant, calls.end()) << ReadFileBytes(record);
        const std::string account = c.taken ? std::string(c.given) : AccountSidByName();
        EXPECT_EQ(*grant,
                  (RecordedCall{"icacls", scene.dest, "/grant", "*" + account + ":(OI)(CI)M", "/T", "/C", "/L", "/Q"}));
        // Only an account other than the installer's own leaves out the per-user files.
        EXPECT_EQ(scene.log().find("NOTE: Setup runs as another account") != std::string::npos, c.taken) << scene.log();
        EXPECT_EQ(session.close(), 0u);
    }
}

// A package without the launcher installs (with a warning), and neither the
// success box nor Play / Settings claims the launcher starts.
TEST(InstallerWindowRun, AMissingLauncherIsToldInsteadOfStarting) {
    WindowScene scene;
    ASSERT_TRUE(DeleteFileA((scene.package + "\\builder\\launcher\\ZelvorLauncher.exe").c_str()));
    InstallerSession session(scene.exe(), scene.arguments());
    ASSERT_TRUE(session.window());
    StartRun(session);
    HWND box = WaitForMessageBox(session.processId(), kRunTimeoutMs);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Installation Complete");
    EXPECT_EQ(MessageBoxText(box),
              "Installation completed successfully!\n\nThe port was compiled from your own ISO, but the Settings "
              "Launcher could not be started: " +
                  Win32ErrorText(ERROR_FILE_NOT_FOUND) +
                  "\n\nStart it with 'Play / Settings' or the desktop shortcut.");
    session.Answer(box, IDOK);

    box = session.ClickForMessageBox(IDC_START);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Play / Settings");
    EXPECT_EQ(MessageBoxText(box),
              "The Settings Launcher could not be started: " + Win32ErrorText(ERROR_FILE_NOT_FOUND));
    session.Answer(box, IDOK);
    EXPECT_EQ(session.close(), 0u);
}
