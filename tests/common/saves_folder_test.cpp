#include "common/saves_folder.h"

#include <gtest/gtest.h>

TEST(SavesFolder, IsTheGamesFolderInDocuments) {
    EXPECT_EQ(SavesFolderIn("C:\\Users\\Ana\\Documents"), "C:\\Users\\Ana\\Documents\\Korvel Velmora 2010");
    EXPECT_EQ(SavesFolderIn("D:\\Docs\\"), "D:\\Docs\\Korvel Velmora 2010");
}
