#include "common/saves_folder.h"

#include <gtest/gtest.h>

TEST(SavesFolder, IsTheGamesFolderInDocuments) {
    EXPECT_EQ(SavesFolderIn("C:\\Users\\Ana\\Documents"), "C:\\Users\\Ana\\Documents\\Korvel Velmora 2010");
    EXPECT_EQ(SavesFolderIn("D:\\Docs\\"), "D:\\Docs\\Korvel Velmora 2010");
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
    };
    for (const auto& [path, below] : cases) EXPECT_EQ(IsSameOrBelow(path, saves), below) << path;
    EXPECT_TRUE(IsSameOrBelow("C:\\Games", "C:\\"));
    EXPECT_FALSE(IsSameOrBelow("C:\\Games", ""));
}
