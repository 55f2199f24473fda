// ZelvorInstaller.exe --install, run headless in the test package with the
// toolchain provisioned in the prefix, each log checked line by line.
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr char kXgd2Layout[] = "Xbox 360 XGD2 full disc, game partition at byte 265879552";
constexpr char kUnsupported[] =
    "ERROR: Unsupported game version (module hash mismatch). This installer accepts an unmodified PAL copy or the "
    "USA/Asia (En,Fr,Es) copy of 2010 Korvel Velmora Ostrevia. Make sure your ISO is unmodified.";

// Makes an image of `tree` with the package's extract-xiso.
void MakeDisc(const std::string& tree, const std::string& image) {
    const std::string tool = PackageSource() + "\\builder\\tools\\extract-xiso.exe";
    const ProcessOutcome made = RunAndCapture("\"" + tool + "\" -c \"" + tree + "\" \"" + image + "\"");
    ASSERT_EQ(made.exitCode, 0u) << made.output;
}

}  // namespace

TEST(HeadlessInstall, Xgd2DiscInstallsAndASecondRunReusesGameData) {
    Scene scene;
    const std::string iso = PackageDisc("pal-xgd2.iso");
    const std::string tree = PackageDiscTree("pal");
    const auto first = scene.Install(iso);
    EXPECT_EQ(CompareLog(first, SuccessfulInstall(scene, iso, kXgd2Layout, tree, "PAL")), "");
    // Every file and folder of the disc reached GameData with its content; the
    // system update folder is left out on purpose.
    EXPECT_EQ(TreeListing(scene.dest + "\\GameData", true), TreeListing(tree, false));
    EXPECT_FALSE(DirectoryExists(scene.dest + "\\_extract"));
    EXPECT_TRUE(FileExists(scene.dest + "\\Korvel Velmora 2010.exe"));

    const auto second = scene.Install(iso);
    ExpectedLog reuse = UpToTheDestination(iso, scene.dest);
    Add(reuse, {"Existing GameData found; skipping ISO extraction."});
    Add(reuse, VerifyLines(tree, "PAL"));
    AddBuild(reuse, scene);
    Add(reuse, BuildSuccessLines());
    Add(reuse, FinishLines(false));
    Add(reuse, SuccessLines());
    EXPECT_EQ(CompareLog(second, reuse), "");
}

TEST(HeadlessInstall, BlanksApostrophesAndNonAsciiLettersInEveryPath) {
    Scene scene("Zelvor Päckage O'Brien", "Spiele für O'Hara Ñandú");
    const std::string discs = scene.root / "Discs Ærø O'Neil";
    ASSERT_TRUE(CreateDirectoryA(discs.c_str(), nullptr));
    const std::string iso = discs + "\\Korvel Velmora (USA, Asia) – Ü.iso";
    ASSERT_TRUE(CopyFileA(PackageDisc("usa.iso").c_str(), iso.c_str(), FALSE));
    const std::string tree = PackageDiscTree("usa");
    const auto lines = scene.Install(iso);
    EXPECT_EQ(CompareLog(lines, SuccessfulInstall(scene, iso, kPlainLayout, tree, "USA/Asia (En,Fr,Es)")), "");
    EXPECT_EQ(TreeListing(scene.dest + "\\GameData", true), TreeListing(tree, false));
    EXPECT_TRUE(FileExists(scene.dest + "\\Korvel Velmora 2010.exe"));
}

TEST(HeadlessInstall, ChangedOrMixedModulesAreAnUnsupportedRelease) {
    Scene scene;
    const std::string tree = scene.root / "changed disc";
    CopyTree(PackageDiscTree("pal"), tree);
    WriteFileBytes(tree + "\\default.xex", ReadFileBytes(tree + "\\default.xex") + "!");
    const std::string iso = scene.root / "changed.iso";
    MakeDisc(tree, iso);

    ExpectedLog changed = UpToTheDestination(iso, scene.dest);
    Add(changed, ExtractLines(scene.package, scene.dest, iso, kPlainLayout, DiscTotals(tree)));
    Add(changed, VerifyLines(tree, ""));
    AddFailure(changed, kUnsupported);
    EXPECT_EQ(CompareLog(scene.Install(iso), changed), "");

    // The PAL disc's first module with the USA disc's second: no row has both.
    const std::string mixed = scene.root / "mixed";
    CreateDirectoryA(mixed.c_str(), nullptr);
    for (const auto& [module, disc] : {std::pair{"default.xex", "pal"}, std::pair{"korveldllzf.xex", "usa"}}) {
        const std::string from = PackageDiscTree(disc) + "\\" + module;
        ASSERT_TRUE(CopyFileA(from.c_str(), (mixed + "\\" + module).c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(from.c_str(), (scene.dest + "\\GameData\\" + module).c_str(), FALSE));
    }
    ExpectedLog mix = UpToTheDestination(iso, scene.dest);
    Add(mix, {"Existing GameData found; skipping ISO extraction."});
    Add(mix, VerifyLines(mixed, ""));
    AddFailure(mix, kUnsupported);
    EXPECT_EQ(CompareLog(scene.Install(iso), mix), "");
}

TEST(HeadlessInstall, FailingBuildAndBuildWithoutTheExecutable) {
    Scene scene;
    const std::string iso = PackageDisc("pal.iso");
    const std::string tree = PackageDiscTree("pal");
    {
        ScopedEnvironment failing("PL_BUILD_EXIT", "1");
        ExpectedLog log = UpToTheDestination(iso, scene.dest);
        Add(log, ExtractLines(scene.package, scene.dest, iso, kPlainLayout, DiscTotals(tree)));
        Add(log, VerifyLines(tree, "PAL"));
        AddBuild(log, scene);
        Add(log, BuildErrorLines());
        AddFailure(log, "ERROR: The game build failed (exit code 1). See the log above and the workspace log under "
                        "%LOCALAPPDATA%\\Zelvor\\build.");
        EXPECT_EQ(CompareLog(scene.Install(iso), log), "");
    }
    {
        ScopedEnvironment noExecutable("PL_BUILD_NO_EXE", "1");
        ExpectedLog log = UpToTheDestination(iso, scene.dest);
        Add(log, {"Existing GameData found; skipping ISO extraction."});
        Add(log, VerifyLines(tree, "PAL"));
        AddBuild(log, scene);
        Add(log, BuildSuccessLines());
        AddFailure(log, "ERROR: The build finished but Korvel Velmora 2010.exe is missing.");
        EXPECT_EQ(CompareLog(scene.Install(iso), log), "");
    }
    EXPECT_FALSE(FileExists(scene.dest + "\\Korvel Velmora 2010.exe"));
    EXPECT_FALSE(FileExists(scene.dest + "\\Settings.exe"));
}

TEST(HeadlessInstall, InterruptedRunOneModuleAndALeftoverExtractFolder) {
    Scene scene;
    const std::string iso = PackageDisc("pal.iso");
    const std::string tree = PackageDiscTree("pal");
    ASSERT_TRUE(CreateDirectoryA(scene.parent.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(scene.dest.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((scene.dest + "\\GameData").c_str(), nullptr));
    WriteFileBytes(scene.dest + "\\GameData\\default.xex", "half-moved module");
    ASSERT_TRUE(CreateDirectoryA((scene.dest + "\\_extract").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((scene.dest + "\\_extract\\media").c_str(), nullptr));
    WriteFileBytes(scene.dest + "\\_extract\\media\\stale.bin", "from the interrupted run");

    ExpectedLog log = UpToTheDestination(iso, scene.dest);
    Add(log, {"Cleaning previous partial extraction: " + scene.dest + "\\_extract"});
    Add(log, ExtractLines(scene.package, scene.dest, iso, kPlainLayout, DiscTotals(tree)));
    Add(log, VerifyLines(tree, "PAL"));
    AddBuild(log, scene);
    Add(log, BuildSuccessLines());
    Add(log, FinishLines(true));
    Add(log, SuccessLines());
    EXPECT_EQ(CompareLog(scene.Install(iso), log), "");
    // The stale module was replaced and nothing of the old extraction was moved in.
    EXPECT_EQ(TreeListing(scene.dest + "\\GameData", true), TreeListing(tree, false));
    EXPECT_FALSE(DirectoryExists(scene.dest + "\\_extract"));
}

TEST(HeadlessInstall, PreflightChecksTheIsoFirstThenTheExtractTool) {
    Scene scene("Package Without Builder", "Games", false);
    const std::string missing = scene.root / "no such disc.iso";
    ExpectedLog noIso = Prelude(missing, scene.dest);
    AddFailure(noIso, "ERROR: ISO file not found: " + missing);
    EXPECT_EQ(CompareLog(scene.Install(missing), noIso), "");

    const std::string iso = PackageDisc("pal.iso");
    ExpectedLog noTool = Prelude(iso, scene.dest);
    AddFailure(noTool, "ERROR: The bundled extract-xiso.exe is missing from the installer package.");
    EXPECT_EQ(CompareLog(scene.Install(iso), noTool), "");
    // Both failures come before any stage: nothing was created.
    EXPECT_FALSE(DirectoryExists(scene.parent));
}

TEST(HeadlessInstall, DiscThatIsNoImageAndMissingBuildScript) {
    Scene scene;
    const std::string bad = scene.root / "not a disc.iso";
    WriteFileBytes(bad, std::string(200000, '\0'));
    ExpectedLog failed = UpToTheDestination(bad, scene.dest);
    Add(failed, {"[STEP 57%] Extracting game files from your ISO (this takes a few minutes)...",
                 "Running: \"" + scene.package + "\\builder\\tools\\extract-xiso.exe\" -s -x -d \"" + scene.dest +
                     "\\_extract\" \"" + bad + "\"",
                 "extract-xiso (Zelvor): Xbox disc image tool"});
    failed.push_back({ExpectedLine::Kind::Pattern, "extract-xiso: .*: not an Xbox disc image: .*"});
    AddFailure(failed, "ERROR: ISO extraction failed with code 1. Make sure the ISO is an unmodified Xbox 360 image.");
    EXPECT_EQ(CompareLog(scene.Install(bad), failed), "");
    // The failed extraction stays for the next run to clean.
    EXPECT_TRUE(DirectoryExists(scene.dest + "\\_extract"));

    ASSERT_TRUE(DeleteFileA((scene.package + "\\builder\\RunBuild.ps1").c_str()));
    const std::string iso = PackageDisc("usa.iso");
    const std::string tree = PackageDiscTree("usa");
    ExpectedLog noScript = UpToTheDestination(iso, scene.dest);
    Add(noScript, {"Cleaning previous partial extraction: " + scene.dest + "\\_extract"});
    Add(noScript, ExtractLines(scene.package, scene.dest, iso, kPlainLayout, DiscTotals(tree)));
    Add(noScript, VerifyLines(tree, "USA/Asia (En,Fr,Es)"));
    // The script is missed before PowerShell starts: no "Running: " line.
    Add(noScript, {"[STEP 65%] Building the port from your ISO (about 20-30 minutes)..."});
    AddFailure(noScript, "ERROR: RunBuild.ps1 is missing from the installer package.");
    EXPECT_EQ(CompareLog(scene.Install(iso), noScript), "");
}
