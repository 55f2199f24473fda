#include "common/path_text.h"

#include <gtest/gtest.h>

#include <vector>

TEST(JoinPath, Table) {
    EXPECT_EQ(JoinPath("", "a.txt"), "a.txt");
    EXPECT_EQ(JoinPath("C:\\dir", "a.txt"), "C:\\dir\\a.txt");
    EXPECT_EQ(JoinPath("C:\\dir\\/\\", "a.txt"), "C:\\dir\\a.txt");
    EXPECT_EQ(JoinPath("\\", "a.txt"), "\\a.txt");
}

TEST(FolderOfPath, Table) {
    EXPECT_EQ(FolderOfPath("C:\\Games\\Korvel Velmora 2010\\Settings.exe"), "C:\\Games\\Korvel Velmora 2010");
    EXPECT_EQ(FolderOfPath("Z:/work/bin/ZelvorInstaller.exe"), "Z:/work/bin");
    EXPECT_EQ(FolderOfPath("C:\\a/b\\x.exe"), "C:\\a/b");
    EXPECT_EQ(FolderOfPath("Settings.exe"), ".");
    EXPECT_EQ(FolderOfPath(""), ".");
    EXPECT_EQ(FolderOfPath("\\x.exe"), "");
}

TEST(ParentDirToCreate, Table) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"C:\\Users\\me\\AppData\\Local\\Zelvor\\downloads\\llvm.exe",
         "C:\\Users\\me\\AppData\\Local\\Zelvor\\downloads"},
        {"C:/data/mixed\\file.bin", "C:/data/mixed"},
        {"C:\\dir\\sub/file.bin", "C:\\dir\\sub"},
        {"C:\\dir\\", "C:\\dir"},
        {"ab\\x", std::nullopt},
        {"abc\\x", "abc"},
        {"C:\\file.bin", std::nullopt},
        {"C:/file.bin", std::nullopt},
        {"\\file", std::nullopt},
        {"a\\b", std::nullopt},
        {"file.bin", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ParentDirToCreate(path), expected);
    }
}

TEST(ComparablePathText, SpellingsOfOnePathComeOutAlike) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Users\\Ana\\Documents", "c:\\users\\ana\\documents"},
        {"c:/users/ana/documents/", "c:\\users\\ana\\documents"},
        {"C:\\Users\\\\Ana\\.\\Documents\\\\", "c:\\users\\ana\\documents"},
        {"C:\\Users\\Ana\\Music\\..\\Documents", "c:\\users\\ana\\documents"},
        {"\\\\?\\C:\\Users\\Ana\\Documents", "c:\\users\\ana\\documents"},
        {"C:\\Users\\Ana\\Documents. \\Korvel Velmora 2010..", "c:\\users\\ana\\documents\\korvel velmora 2010"},
        // ".." never climbs above the drive or the share.
        {"C:\\..\\..\\Windows", "c:\\windows"},
        {"\\\\server\\share\\..\\..\\x", "\\\\server\\share\\x"},
        {"\\\\?\\UNC\\Server\\Share\\Games", "\\\\server\\share\\games"},
        {"C:\\", "c:"},
        {"", ""},
    };
    for (const auto& [path, comparable] : cases) EXPECT_EQ(ComparablePathText(path), comparable) << path;
}

TEST(IsSameOrBelow, ThePathItselfAndWhatIsInsideIt) {
    const std::string saves = "C:\\Users\\Ana\\Documents\\Korvel Velmora 2010";
    const std::vector<std::pair<std::string, bool>> cases = {
        {saves, true},
        {saves + "\\achievements\\7C3D91A2.toml", true},
        {"c:/users/ana/documents/KORVEL VELMORA 2010/", true},
        {"C:\\Users\\Ana\\Documents\\Games\\..\\Korvel Velmora 2010\\slot1.sav", true},
        {"C:\\Users\\Ana\\Documents\\Korvel Velmora 2010 (2)", false},
        {"C:\\Users\\Ana\\Documents", false},
        {"C:\\Users\\Ana\\Documents\\Korvel Velmora 2010\\..\\other", false},
        {"D:\\Users\\Ana\\Documents\\Korvel Velmora 2010", false},
        // A shortcut's target or a process's image may come in the long-path form.
        {"\\\\?\\C:\\Users\\Ana\\Documents\\Korvel Velmora 2010\\Settings.exe", true},
        {"C:\\Users\\Ana\\Documents\\Korvel Velmora 201\\Settings.exe", false},
        {"", false},
    };
    for (const auto& [path, below] : cases) EXPECT_EQ(IsSameOrBelow(path, saves), below) << path;
    EXPECT_TRUE(IsSameOrBelow("C:\\Games", "C:\\"));
    EXPECT_TRUE(IsSameOrBelow("C:\\Games\\x.exe", "C:\\Games\\"));
    // An empty folder names no installation; nothing lies in it.
    EXPECT_FALSE(IsSameOrBelow("C:\\Games", ""));
    EXPECT_FALSE(IsSameOrBelow("C:\\x.exe", "\\"));
}
