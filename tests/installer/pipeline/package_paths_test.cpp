#include "installer/pipeline/package_paths.h"

#include "installer/frontend/install_options.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

TEST(PackagePath, AppendsToTheBuilderFolderWithoutLookingAtTheDisk) {
    const std::string saved = installOptions.installerDir;
    installOptions.installerDir = "C:\\Pkg";
    EXPECT_EQ(PackagePath("tools\\extract-xiso.exe"), "C:\\Pkg\\builder\\tools\\extract-xiso.exe");
    installOptions.installerDir = saved;
}

TEST(EnsureDirectory, CreatesMissingParentsAndAcceptsAnExistingFolder) {
    TempDir root;
    const std::string deep = root / "a b\\c\\d";
    EXPECT_TRUE(EnsureDirectory(deep));
    EXPECT_TRUE(IsDirectory(deep));
    EXPECT_TRUE(EnsureDirectory(deep));
    EXPECT_FALSE(EnsureDirectory(""));
}

TEST(PathQueries, TellFilesFromFoldersAndPickTheFirstExisting) {
    TempDir root;
    WriteFileBytes(root / "file.txt", "x");
    EXPECT_TRUE(PathExists(root / "file.txt"));
    EXPECT_FALSE(IsDirectory(root / "file.txt"));
    EXPECT_TRUE(PathExists(root.path()));
    EXPECT_FALSE(PathExists(root / "missing"));
    EXPECT_EQ(FirstExisting({root / "missing", root / "file.txt", root.path()}), root / "file.txt");
    EXPECT_EQ(FirstExisting({root / "missing"}), "");
    EXPECT_EQ(FirstExisting({}), "");
}
