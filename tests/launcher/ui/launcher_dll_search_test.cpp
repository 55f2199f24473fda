// The launcher runs from a game folder the player may write, elevated in the
// uninstall or with "Run as administrator": none of the DLLs it uses is
// taken from there, neither at start (DXGI, the common controls) nor when
// the update check loads WinHTTP.

#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/dll_markers.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const std::vector<std::string> kUsed = {"dxgi.dll", "winhttp.dll", "comctl32.dll"};

std::string SystemFolder() {
    char folder[MAX_PATH] = {};
    GetSystemDirectoryA(folder, MAX_PATH);
    return folder;
}

}  // namespace

TEST(LauncherDllSearch, TheWindowAndItsUpdateCheckTakeNoDllFromTheGameFolder) {
    std::unique_ptr<MarkerDlls> markers;
    LauncherStart start;
    start.prepare = [&](const std::string& folder) {
        markers = std::make_unique<MarkerDlls>(folder, "Settings.exe", kUsed);
    };
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    // The update check starts with the window; WinHTTP stays loaded once it has.
    std::string winhttp;
    for (int i = 0; i < 200 && winhttp.empty(); ++i, Sleep(50)) {
        winhttp = LoadedModulePath(launcher.process_id(), "winhttp.dll");
    }
    EXPECT_EQ(winhttp, SystemFolder() + "\\winhttp.dll");
    EXPECT_EQ(launcher.close(), 0u);
    ASSERT_TRUE(markers);
    EXPECT_EQ(markers->Loaded(), std::vector<std::string>{});
}

TEST(LauncherDllSearch, TheHeadlessUpdateCheckTakesNoDllFromTheGameFolder) {
    TempDir game;
    const std::string exe = game / "Settings.exe";
    ASSERT_TRUE(CopyFileA((TestBinDir() + "\\ZelvorLauncher.exe").c_str(), exe.c_str(), FALSE));
    const MarkerDlls markers(game.path(), "Settings.exe", kUsed);
    const ProcessOutcome run = RunAndCapture("\"" + exe + "\" --check-update", game.path(), 30000);
    // A marker in WinHTTP's place makes the first call fail, and Wine then waits in its debugger.
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    // Written after the system's WinHTTP answered (no network here).
    EXPECT_TRUE(FileExists(game / "update_check_result.txt"));
    EXPECT_EQ(markers.Loaded(), std::vector<std::string>{});
}
