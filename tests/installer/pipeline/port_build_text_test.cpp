#include "installer/pipeline/port_build_text.h"

#include <gtest/gtest.h>

TEST(BuildCommandLine, SixParametersPathsQuotedJobsLast) {
    const BuildInputs inputs{"C:\\Pkg\\builder\\RunBuild.ps1",
                             "C:\\Program Files (x86)\\VS",
                             "C:\\Program Files\\LLVM\\bin",
                             "C:\\Users\\O'Neil\\AppData\\Local\\Zelvor\\sdk\\tarnwell-bundled-v0.3.3",
                             "D:\\Games\\X\\GameData",
                             "D:\\Games\\X",
                             6};
    EXPECT_EQ(BuildCommandLine(inputs),
              "powershell.exe -NoProfile -ExecutionPolicy Bypass -File \"C:\\Pkg\\builder\\RunBuild.ps1\""
              " -VsPath \"C:\\Program Files (x86)\\VS\" -LlvmBin \"C:\\Program Files\\LLVM\\bin\""
              " -SdkRoot \"C:\\Users\\O'Neil\\AppData\\Local\\Zelvor\\sdk\\tarnwell-bundled-v0.3.3\""
              " -GameData \"D:\\Games\\X\\GameData\" -Output \"D:\\Games\\X\" -Jobs 6");
    BuildInputs negative = inputs;
    negative.jobs = -2;
    const std::string line = BuildCommandLine(negative);
    EXPECT_EQ(line.substr(line.size() - 9), " -Jobs -2");
}

TEST(BuildExitFailureMessage, CarriesTheSignedResult) {
    EXPECT_EQ(BuildExitFailureMessage(1),
              "The game build failed (exit code 1). See the log above and the workspace log under "
              "%LOCALAPPDATA%\\Zelvor\\build.");
    EXPECT_NE(BuildExitFailureMessage(-2).find("(exit code -2)"), std::string::npos);
}
