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
