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

TEST(PathText, IsSameOrInsideFolderIgnoresSpellingButNotNames) {
    struct Case {
        const char* path;
        const char* folder;
        bool inside;
    };
    const Case cases[] = {
        {"C:\\Users\\Ana\\Documents", "C:\\Users\\Ana\\Documents", true},
        {"c:/users/ana/documents/", "C:\\Users\\Ana\\Documents", true},
        {"C:\\Users\\Ana\\Documents\\\\Games\\Korvel Velmora 2010", "C:\\Users\\Ana\\Documents\\", true},
        {"C:\\Users\\Ana\\Documents2\\Games", "C:\\Users\\Ana\\Documents", false},
        {"C:\\Users\\Ana", "C:\\Users\\Ana\\Documents", false},
        {"D:\\Users\\Ana\\Documents", "C:\\Users\\Ana\\Documents", false},
        {"C:\\Games", "C:\\", true},
        {"C:\\Games", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameOrInsideFolder(c.path, c.folder), c.inside) << c.path << " in " << c.folder;
    }
}
