#include "common/install_record.h"

#include <gtest/gtest.h>

namespace {

const std::string kFolder = "C:\\Games\\Korvel Velmora 2010";
const std::string kSaves = "C:\\Users\\Ana\\Documents\\Korvel Velmora 2010";

}  // namespace

TEST(InstallRecord, TextListsEachEntryOnceSortedAndReadsBack) {
    const std::string text = InstallRecordText({{"Settings.exe", false},
                                                {"GameData\\media", true},
                                                {"GameData", true},
                                                {"GameData\\media\\stadium.pak", false},
                                                {"settings.EXE", false},
                                                {"Korvel Velmora 2010.exe", false}});
    EXPECT_EQ(text,
              "# The files and folders that the installation of 2010 Korvel Velmora Ostrevia put in this folder.\r\n"
              "# Removing the game (Settings.exe --uninstall) takes these away and keeps everything else here.\r\n"
              "GameData\\\r\n"
              "GameData\\media\\\r\n"
              "GameData\\media\\stadium.pak\r\n"
              "Korvel Velmora 2010.exe\r\n"
              "Settings.exe\r\n");
    const RecordReading reading = ReadInstallRecord(text, kFolder, kSaves);
    EXPECT_EQ(reading.refusal, "");
    const std::vector<RecordEntry> expected = {{"GameData", true},
                                               {"GameData\\media", true},
                                               {"GameData\\media\\stadium.pak", false},
                                               {"Korvel Velmora 2010.exe", false},
                                               {"Settings.exe", false}};
    EXPECT_EQ(reading.entries, expected);
    // A player's editor may leave bare line ends, blank lines and comments of its own.
    EXPECT_EQ(ReadInstallRecord("# mine\n\nGameData\\\nSettings.exe", kFolder, kSaves).entries,
              (std::vector<RecordEntry>{{"GameData", true}, {"Settings.exe", false}}));
}

TEST(InstallRecord, ALineNamingAnyOtherPlaceRefusesTheWholeRecord) {
    for (const std::string line :
         {"..\\Documents\\letter.txt", "GameData\\..\\..\\x", "C:\\Windows\\notepad.exe", "\\Windows",
          "\\\\server\\share\\x", "GameData\\.\\x", "/etc", "GameData/../../x", "Settings.exe:stream", "GameData\\\\x",
          "GameData\\\\", "x*", "blank ", "GameData.\\x", "tab\there"}) {
        const RecordReading reading = ReadInstallRecord("Settings.exe\r\n" + line + "\r\n", kFolder, kSaves);
        EXPECT_EQ(reading.refusal, "names \"" + line + "\", which is not a place inside the game folder") << line;
        EXPECT_TRUE(reading.entries.empty()) << line;
    }
}

TEST(InstallRecord, AnEntryInTheSavesFolderRefusesTheWholeRecord) {
    // Documents inside the game folder: its saves folder is below the game folder too.
    const std::string folder = "C:\\Users\\Ana";
    const std::string saves = "C:\\Users\\Ana\\Documents\\Korvel Velmora 2010";
    for (const std::string line : {"Documents\\Korvel Velmora 2010\\", "documents\\korvel velmora 2010\\slot1.sav"}) {
        const RecordReading reading = ReadInstallRecord("Settings.exe\r\n" + line + "\r\n", folder, saves);
        EXPECT_EQ(reading.refusal,
                  "names \"" + line + "\", which lies in the folder of your saves and achievements, " + saves)
            << line;
        EXPECT_TRUE(reading.entries.empty());
    }
    EXPECT_EQ(ReadInstallRecord("Documents\\\r\nDocuments\\notes.txt\r\n", folder, saves).refusal, "");
}
