// The stand-ins for robocopy and icacls hold the pipeline tests to what the
// real tools do with the installer's calls, so their own answers are checked
// here: a stand-in that let a wrong call pass would let the installer's pass.
#include "tests/support/standin_calls.h"
#include "tests/support/win_test_support.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

ProcessOutcome RunStandIn(const std::string& tool, const std::string& arguments) {
    return RunAndCapture("\"" + StandInProgram(tool) + "\" " + arguments);
}

std::string FirstLine(const std::string& output) { return output.substr(0, output.find_first_of("\r\n")); }

}  // namespace

TEST(IcaclsStandIn, ChecksTheGrantsOwnerResetAndPathAsIcaclsDoes) {
    TempDir dir;
    const std::string folder = "\"" + dir.path() + "\"";
    const std::string grant = " /grant *S-1-5-32-545:(OI)(CI)M /T /C /L /Q";
    const struct {
        std::string arguments;
        DWORD exitCode;
        std::string firstLine;
    } cases[] = {
        {folder + grant, 0, ""},
        {folder + " /grant:r *S-1-5-32-545:(OI)(CI)(DE,RC) /T", 0, ""},
        {"\"" + (dir / "missing") + "\"" + grant, ERROR_FILE_NOT_FOUND, dir / "missing: "},
        {"\"" + (dir / "missing\\below") + "\"" + grant, ERROR_PATH_NOT_FOUND, dir / "missing\\below: "},
        {folder + " /grant *S-1-5-32-545:(OI)(CI)Q /T", ERROR_INVALID_PARAMETER,
         "Invalid parameter \"*S-1-5-32-545:(OI)(CI)Q\""},
        {folder + " /grant *S-1-5-32-545:(OI)(XY)M", ERROR_INVALID_PARAMETER,
         "Invalid parameter \"*S-1-5-32-545:(OI)(XY)M\""},
        {folder + " /grant *S-1-5-32-545:(OI)(CI)M /X", ERROR_INVALID_PARAMETER, "Invalid parameter \"/X\""},
        {folder + " /grant *S-1-5-nonsense:(OI)(CI)M", ERROR_NONE_MAPPED, ""},
        {folder + " /grant NoSuchAccountAnywhere:(OI)(CI)M", ERROR_NONE_MAPPED, ""},
        // The programs' access lists: owner, reset, then an explicit list without inheritance.
        {folder + " /setowner *S-1-5-32-544 /C /L /Q", 0, ""},
        {folder + " /setowner *S-1-5-nonsense /C", ERROR_NONE_MAPPED, ""},
        {folder + " /setowner /C", ERROR_INVALID_PARAMETER, "Invalid parameter \"/setowner\""},
        {folder + " /reset /C /L /Q", 0, ""},
        {folder + " /reset /grant *S-1-5-32-545:(RX)", ERROR_INVALID_PARAMETER, "Invalid parameter \"/grant\""},
        {folder + " /inheritance:r /grant:r *S-1-5-32-544:(F) *S-1-5-18:(F) *S-1-5-32-545:(RX) /C /L /Q", 0, ""},
        {folder + " /inheritance:x", ERROR_INVALID_PARAMETER, "Invalid parameter \"/inheritance:x\""},
        {folder + " /C /L", ERROR_INVALID_PARAMETER, "Invalid parameter \"/L\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProcessOutcome outcome = RunStandIn("icacls", c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        if (c.exitCode == 0) {
            EXPECT_EQ(outcome.output, "");
        }
        EXPECT_EQ(FirstLine(outcome.output).rfind(c.firstLine, 0), 0u) << outcome.output;
    }
}

TEST(RobocopyStandIn, CopiesMovesAndAnswersWithRobocopysBits) {
    const struct {
        const char* what;
        std::string options;
        bool blockCopy;  // a folder in the place of one file's copy
        DWORD exitCode;
        bool copiedBelow;   // the subfolder's file reached the target
        bool leftInSource;  // the top file is still in the source
    } cases[] = {
        {"copy of the top folder only", "", false, 1, false, true},
        {"copy of the tree", "/E /R:1 /W:1 /NFL /NDL /XJ", false, 1, true, true},
        {"move of the tree", "/E /MOVE", false, 1, true, false},
        {"move that cannot copy one file", "/E /MOVE", true, 9, true, true},
        {"an option robocopy would not take", "/E /PURGE", false, 16, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string source = dir / "source";
        const std::string target = dir / "target";
        ASSERT_TRUE(CreateDirectoryA(source.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((source + "\\sub").c_str(), nullptr));
        WriteFileBytes(source + "\\top.bin", "top");
        WriteFileBytes(source + "\\sub\\below.bin", "below");
        if (c.blockCopy) {
            ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
            ASSERT_TRUE(CreateDirectoryA((target + "\\top.bin").c_str(), nullptr));
        }
        const ProcessOutcome outcome = RunStandIn("robocopy", "\"" + source + "\" \"" + target + "\" " + c.options);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_EQ(FileExists(target + "\\sub\\below.bin"), c.copiedBelow);
        EXPECT_EQ(FileExists(source + "\\top.bin"), c.leftInSource);
        if (c.exitCode == 1 && c.options.find("/MOVE") != std::string::npos) {
            EXPECT_EQ(ReadFileBytes(target + "\\top.bin"), "top");
            EXPECT_FALSE(DirectoryExists(source + "\\sub")) << "an emptied source folder is removed";
        }
    }
}

TEST(RobocopyStandIn, LeavesTheExcludedFilesAndAnEmptySourceIsNothingToCopy) {
    TempDir dir;
    const std::string source = dir / "source";
    ASSERT_TRUE(CreateDirectoryA(source.c_str(), nullptr));
    EXPECT_EQ(RunStandIn("robocopy", "\"" + source + "\" \"" + (dir / "empty") + "\" /E /MOVE").exitCode, 0u);
    EXPECT_EQ(RunStandIn("robocopy", "\"" + (dir / "missing") + "\" \"" + (dir / "t") + "\" /E").exitCode, 16u);

    WriteFileBytes(source + "\\default.xex", "module");
    WriteFileBytes(source + "\\kept by name.txt", "kept");
    WriteFileBytes(source + "\\moved.bin", "moved");
    const std::string target = dir / "target";
    const ProcessOutcome outcome = RunStandIn("robocopy", "\"" + source + "\" \"" + target + "\" /E /MOVE /XF \"" +
                                                              source + "\\default.xex\" \"kept by name.txt\"");
    EXPECT_EQ(outcome.exitCode, 1u) << outcome.output;
    EXPECT_EQ(ReadFileBytes(source + "\\default.xex"), "module");
    EXPECT_EQ(ReadFileBytes(source + "\\kept by name.txt"), "kept");
    EXPECT_FALSE(FileExists(target + "\\default.xex"));
    EXPECT_FALSE(FileExists(source + "\\moved.bin"));
    EXPECT_EQ(ReadFileBytes(target + "\\moved.bin"), "moved");
}
