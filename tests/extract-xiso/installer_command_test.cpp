// The built extract-xiso.exe started the way the installer starts it, with
// blanks in every path.
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

}  // namespace

TEST(ExtractXisoProgram, InstallerCommandLineWithBlanksExtractsAndSkipsTheUpdate) {
    TempDir root;
    ASSERT_TRUE(CreateDirectoryA((root / "Zelvor Package").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((root / "Zelvor Package\\builder").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((root / "Zelvor Package\\builder\\tools").c_str(), nullptr));
    const std::string tool = root / "Zelvor Package\\builder\\tools\\extract-xiso.exe";
    ASSERT_TRUE(CopyFileA((TestBinDir() + "\\extract-xiso.exe").c_str(), tool.c_str(), FALSE));

    const std::string source = root / "Game Files";
    ASSERT_TRUE(CreateDirectoryA(source.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((source + "\\media files").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((source + "\\$SystemUpdate").c_str(), nullptr));
    WriteFileBytes(source + "\\default.xex", std::string(300000, 'x'));
    WriteFileBytes(source + "\\korveldllzf.xex", "second module");
    WriteFileBytes(source + "\\media files\\intro movie.wmv", "movie");
    WriteFileBytes(source + "\\$SystemUpdate\\su20076000_00000000", "update");

    ASSERT_TRUE(CreateDirectoryA((root / "Disc Images").c_str(), nullptr));
    const std::string image = root / "Disc Images\\Korvel Velmora 2010.iso";
    const ProcessOutcome create =
        RunAndCapture(Quoted(tool) + " -c " + Quoted(source) + " " + Quoted(image), root.path(), 30000);
    ASSERT_EQ(create.exitCode, 0u) << create.output;

    const std::string destDir = root / "Korvel Velmora 2010";
    ASSERT_TRUE(CreateDirectoryA(destDir.c_str(), nullptr));
    const std::string extractDir = destDir + "\\_extract";
    ASSERT_TRUE(CreateDirectoryA(extractDir.c_str(), nullptr));
    const ProcessOutcome run =
        RunAndCapture(Quoted(tool) + " -s -x -d " + Quoted(extractDir) + " " + Quoted(image), destDir, 30000);
    EXPECT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(ReadFileBytes(extractDir + "\\default.xex"), std::string(300000, 'x'));
    EXPECT_EQ(ReadFileBytes(extractDir + "\\korveldllzf.xex"), "second module");
    EXPECT_EQ(ReadFileBytes(extractDir + "\\media files\\intro movie.wmv"), "movie");
    EXPECT_FALSE(DirectoryExists(extractDir + "\\$SystemUpdate"));
    EXPECT_NE(run.output.find("extract-xiso (Zelvor)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("creating " + extractDir + "\\media files\r\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("extracting " + extractDir + "\\default.xex (300000 bytes)"), std::string::npos);
    EXPECT_NE(run.output.find("Wrote to " + extractDir + ": 3 files in 1 folders, 300018 bytes"), std::string::npos)
        << run.output;
}

TEST(ExtractXisoProgram, BadImageAndWrongOptionFailWithTheirCodes) {
    TempDir root;
    const std::string tool = TestBinDir() + "\\extract-xiso.exe";
    const std::string image = root / "not a disc.iso";
    WriteFileBytes(image, std::string(100000, '\0'));
    const ProcessOutcome bad =
        RunAndCapture(Quoted(tool) + " -s -x -d " + Quoted(root / "out dir") + " " + Quoted(image), root.path());
    EXPECT_EQ(bad.exitCode, 1u);
    EXPECT_NE(bad.output.find("extract-xiso: " + image + ": not an Xbox disc image"), std::string::npos) << bad.output;
    EXPECT_FALSE(DirectoryExists(root / "out dir"));

    // An image cut short has a code of its own, which the installer reads.
    const std::string cut = root / "cut disc.iso";
    WriteFileBytes(cut, std::string(1000, '\0'));
    const ProcessOutcome incomplete =
        RunAndCapture(Quoted(tool) + " -s -x -d " + Quoted(root / "out dir") + " " + Quoted(cut), root.path());
    EXPECT_EQ(incomplete.exitCode, 3u);
    EXPECT_NE(incomplete.output.find("extract-xiso: " + cut + ": the image ends after 1000 bytes"), std::string::npos)
        << incomplete.output;
    EXPECT_FALSE(DirectoryExists(root / "out dir"));

    const ProcessOutcome usage = RunAndCapture(Quoted(tool) + " -z " + Quoted(image), root.path());
    EXPECT_EQ(usage.exitCode, 2u);
    EXPECT_NE(usage.output.find("usage: extract-xiso"), std::string::npos) << usage.output;
}
