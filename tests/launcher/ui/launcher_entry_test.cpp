#include "common/win_handles.h"
#include "launcher/ui/launcher_paths.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

TEST(LauncherEntry, HelpExitsZeroWithoutOutputOrFiles) {
    TempDir game;
    const std::string exe = game / "Settings.exe";
    ASSERT_TRUE(CopyFileA((TestBinDir() + "\\ZelvorLauncher.exe").c_str(), exe.c_str(), FALSE));
    for (const char* args : {"-h", "--help", "--dest D:\\my-hd"}) {
        const ProcessOutcome run = RunAndCapture("\"" + exe + "\" " + args, game.path(), 10000);
        EXPECT_FALSE(run.timedOut) << args;
        EXPECT_EQ(run.exitCode, 0u) << args;
        EXPECT_EQ(run.output, "") << args;
    }
    EXPECT_FALSE(FileExists(game / "velmora2010.toml"));
    EXPECT_FALSE(FileExists(game / "velmora2010.default.toml"));
}

TEST(LauncherPaths, EverythingLiesBesideTheProgram) {
    const LauncherPaths paths = launcher_paths_for("C:\\Games\\Korvel Velmora 2010\\Settings.exe");
    EXPECT_EQ(paths.game_folder, "C:\\Games\\Korvel Velmora 2010");
    EXPECT_EQ(paths.settings_path, "C:\\Games\\Korvel Velmora 2010\\velmora2010.toml");
    EXPECT_EQ(paths.defaults_path, "C:\\Games\\Korvel Velmora 2010\\velmora2010.default.toml");
    EXPECT_EQ(paths.logs_folder, "C:\\Games\\Korvel Velmora 2010\\logs");
    EXPECT_EQ(launcher_paths_for("Settings.exe").game_folder, ".");
    EXPECT_EQ(launcher_paths().game_folder, TestBinDir());
}

// In the UTF-8 code page some 87 CJK characters fill 260 bytes: the launcher
// must still find its own folder, and never take the current one for it.
TEST(LauncherEntry, AFolderNameOverTwoHundredSixtyBytesIsStillTheGameFolder) {
    TempDir scratch;
    const std::wstring base(scratch.path().begin(), scratch.path().end());
    const std::wstring game = base + L"\\" + std::wstring(90, L'\u6e38');
    ASSERT_TRUE(CreateDirectoryW(game.c_str(), nullptr));
    const std::wstring exe = game + L"\\Settings.exe";
    const std::string launcher = TestBinDir() + "\\ZelvorLauncher.exe";
    ASSERT_TRUE(CopyFileW(std::wstring(launcher.begin(), launcher.end()).c_str(), exe.c_str(), FALSE));
    const std::string elsewhere = scratch / "elsewhere";
    ASSERT_TRUE(CreateDirectoryA(elsewhere.c_str(), nullptr));

    // Started as a shortcut starts it, by its wide path, in another folder.
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring command = L"\"" + exe + L"\" --check-update";
    const std::wstring cwd(elsewhere.begin(), elsewhere.end());
    ASSERT_TRUE(CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &startup,
                               &started));
    const UniqueProcessInformation process(started);
    ASSERT_EQ(WaitForSingleObject(process.process.get(), 30000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD exitCode = 1;
    ASSERT_TRUE(GetExitCodeProcess(process.process.get(), &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_NE(GetFileAttributesW((game + L"\\update_check_result.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(FileExists(elsewhere + "\\update_check_result.txt"));
}
