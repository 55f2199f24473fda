#include "installer/pipeline/installed_files.h"

#include "common/win32_text.h"
#include "tests/installer/log/logged_lines.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

namespace {

const std::string kHeader =
    "# The files and folders that the installation of 2010 Korvel Velmora Ostrevia put in this folder.\r\n"
    "# Removing the game (Settings.exe --uninstall) takes these away and keeps everything else here.\r\n";

void PutFiles(const std::string& folder, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::string path = folder + "\\" + file;
        SHCreateDirectoryExA(nullptr, path.substr(0, path.rfind('\\')).c_str(), nullptr);
        WriteFileBytes(path, file);
    }
}

}  // namespace

TEST(InstalledFiles, TheRecordNamesWhatTheInstallationWroteAndNoneOfThePlayersFiles) {
    const TempDir dest;
    PutFiles(dest.path(),
             {"Settings.exe", "Korvel Velmora 2010.exe", "game_logo.ico", "velmora2010.toml",
              "velmora2010.default.toml", "offline-install.txt", "GameData_complete.txt", "GameData\\default.xex",
              "GameData\\media\\stadium.pak", "licenses\\LICENSE.txt", "logs\\velmora2010_1.log",
              // The player's, beside and inside the installation's folders.
              "my disc.iso", "Screenshots\\shot 1.png", "logs\\my notes.txt"});
    const size_t logged = LogSize();
    RecordInstalledFiles(dest.path());
    EXPECT_EQ(LogTextSince(logged), "");
    EXPECT_EQ(ReadFileBytes(dest / "installed-files.txt"), kHeader +
                                                               "GameData\\\r\n"
                                                               "GameData\\default.xex\r\n"
                                                               "GameData\\media\\\r\n"
                                                               "GameData\\media\\stadium.pak\r\n"
                                                               "GameData_complete.txt\r\n"
                                                               "Korvel Velmora 2010.exe\r\n"
                                                               "Settings.exe\r\n"
                                                               "game_logo.ico\r\n"
                                                               "installed-files.txt\r\n"
                                                               "licenses\\\r\n"
                                                               "licenses\\LICENSE.txt\r\n"
                                                               "logs\\\r\n"
                                                               "offline-install.txt\r\n"
                                                               "velmora2010.default.toml\r\n"
                                                               "velmora2010.toml\r\n");
}

TEST(InstalledFiles, AReinstallKeepsWhatTheEarlierRecordNamedThatIsStillThere) {
    const TempDir dest;
    PutFiles(dest.path(), {"Settings.exe", "GameData\\default.xex", "GameData\\old disc.pak", "readme.txt"});
    WriteFileBytes(dest / "installed-files.txt",
                   "GameData\\\r\nGameData\\old disc.pak\r\nGameData\\gone.pak\r\nreadme.txt\r\nreadme.txt\\\r\n");
    RecordInstalledFiles(dest.path());
    EXPECT_EQ(ReadFileBytes(dest / "installed-files.txt"), kHeader +
                                                               "GameData\\\r\n"
                                                               "GameData\\default.xex\r\n"
                                                               "GameData\\old disc.pak\r\n"
                                                               "Settings.exe\r\n"
                                                               "installed-files.txt\r\n"
                                                               "readme.txt\r\n");

    // One that names a place outside the folder is not taken over, not even in part.
    WriteFileBytes(dest / "installed-files.txt", "readme.txt\r\n..\\elsewhere.txt\r\n");
    RecordInstalledFiles(dest.path());
    EXPECT_EQ(ReadFileBytes(dest / "installed-files.txt"), kHeader +
                                                               "GameData\\\r\n"
                                                               "GameData\\default.xex\r\n"
                                                               "GameData\\old disc.pak\r\n"
                                                               "Settings.exe\r\n"
                                                               "installed-files.txt\r\n");
}

TEST(InstalledFiles, ARecordThatCannotBeWrittenIsAWarning) {
    const TempDir dest;
    PutFiles(dest.path(), {"Settings.exe"});
    // A folder in the record's place can be neither deleted as a file nor written.
    ASSERT_TRUE(CreateDirectoryA((dest / "installed-files.txt").c_str(), nullptr));
    const size_t logged = LogSize();
    RecordInstalledFiles(dest.path());
    EXPECT_EQ(LinesSince(logged), std::vector<std::string>{"WARNING: Could not write installed-files.txt (removing "
                                                           "the game needs it): " +
                                                           Win32ErrorText(ERROR_ACCESS_DENIED)});
    EXPECT_TRUE(DirectoryExists(dest / "installed-files.txt"));
}
