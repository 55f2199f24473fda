#include "common/path_text.h"

#include <gtest/gtest.h>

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
