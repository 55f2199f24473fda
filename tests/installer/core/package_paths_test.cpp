/*
 * Checks that package paths are plain text joins on folders held in the global installOptions;
 * each test puts back the field it changed.
 */
#include "installer/core/package_paths.h"

#include "installer/core/install_options.h"

#include <gtest/gtest.h>

TEST(PackagePath, AppendsToTheBuilderFolderWithoutLookingAtTheDisk) {
    const std::string saved = installOptions.installerDir;
    installOptions.installerDir = "C:\\Pkg";
    EXPECT_EQ(PackagePath("tools\\extract-xiso.exe"), "C:\\Pkg\\builder\\tools\\extract-xiso.exe");
    installOptions.installerDir = saved;
}

TEST(PayloadFile, JoinsThePayloadFolderOrGivesNothingWithoutOne) {
    const std::string saved = installOptions.payloadDir;
    // This folder ends in a backslash, and the expected path must not double it.
    installOptions.payloadDir = "C:\\Pkg\\payload\\";
    EXPECT_EQ(PayloadFile("LLVM-20.1.8-win64.exe"), "C:\\Pkg\\payload\\LLVM-20.1.8-win64.exe");
    // Without a folder the result is empty, not the bare file name.
    installOptions.payloadDir = "";
    EXPECT_EQ(PayloadFile("LLVM-20.1.8-win64.exe"), "");
    installOptions.payloadDir = saved;
}
