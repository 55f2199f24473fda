// ZelvorInstaller.exe --install, run headless in the test package with the
// toolchain provisioned in the prefix, each log checked line by line.
#include "common/file_system.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/pipeline/game_data.h"
#include "launcher/ui/control_ids.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/support/program_window.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

// Runs complete installs through Scene::Install and compares the log of each with an expected log
// put together stage by stage, in the order the installer writes it: destination, extraction or
// reuse, verification, build, finishing steps, then success or a failure. Several cases install
// repeatedly into one Scene, so the GameData, completion record and leftovers of one run decide
// which lines the next one must log; swapping two installs breaks the expectations. Files in the
// destination are then checked on disk, since a right log alone does not prove the right content.
constexpr char kXgd2Layout[] = "Xbox 360 XGD2 full disc, game partition at byte 265879552";
// Expected for three different states: a changed module, an absent one, and two genuine modules
// from different discs. Each time VerifyLines gets an empty release name and the run is given 9.
constexpr char kUnsupported[] =
    "ERROR: Unsupported game version (module hash mismatch). This installer accepts an unmodified PAL copy or the "
    "USA/Asia (En,Fr,Es) copy of 2010 Korvel Velmora Ostrevia. Make sure your ISO is unmodified.";

// Makes an image of `tree` with the package's extract-xiso.
void MakeDisc(const std::string& tree, const std::string& image) {
    const std::string tool = PackageSource() + "\\builder\\tools\\extract-xiso.exe";
    // The quotes around each path are needed because callers pass names with blanks, such as
    // "changed disc", which would otherwise split into two arguments.
    const ProcessOutcome made = RunAndCapture("\"" + tool + "\" -c \"" + tree + "\" \"" + image + "\"");
    // A fatal assertion leaves only this helper, and the calling test goes on to install from the
    // image. When several failures show up, this one, with the tool's output, is the one to read
    // first.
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

    // The same destination and disc again: extraction is skipped, but verification, the build and
    // the finishing steps are still expected in full.
    const auto second = scene.Install(iso);
    ExpectedLog reuse = UpToTheDestination(iso, scene.dest);
    Add(reuse, {"Existing GameData found; skipping ISO extraction."});
    Add(reuse, VerifyLines(tree, "PAL"));
    AddBuild(reuse, scene);
    Add(reuse, BuildSuccessLines());
    // False because the first run already finished this destination. The interrupted-run case,
    // whose destination was never finished, passes true.
    Add(reuse, FinishLines(false));
    Add(reuse, SuccessLines());
    EXPECT_EQ(CompareLog(second, reuse), "");
}

TEST(HeadlessInstall, BlanksApostrophesAndNonAsciiLettersInEveryPath) {
    // Each kind of character breaks a different kind of careless quoting: blanks split an unquoted
    // command line, an apostrophe ends a single-quoted PowerShell string, and non-ASCII letters
    // are lost in a wrong code page conversion.
    Scene scene("Zelvor Päckage O'Brien", "Spiele für O'Hara Ñandú");
    const std::string discs = scene.root / "Discs Ærø O'Neil";
    ASSERT_TRUE(CreateDirectoryA(discs.c_str(), nullptr));
    const std::string iso = discs + "\\Korvel Velmora (USA, Asia) – Ü.iso";
    // The fixture disc has a plain name, so it is copied to put the difficult characters into the
    // ISO path as well as into the package and destination paths.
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
    EXPECT_EQ(CompareLog(scene.Install(iso, 9), changed), "");

    // A disc without the second module is another release, not a read failure.
    const std::string partial = scene.root / "disc without korveldllzf";
    CopyTree(PackageDiscTree("usa"), partial);
    ASSERT_TRUE(DeleteFileA((partial + "\\korveldllzf.xex").c_str()));
    const std::string partialIso = scene.root / "partial.iso";
    MakeDisc(partial, partialIso);
    ExpectedLog absent = UpToTheDestination(partialIso, scene.dest);
    Add(absent, ExtractLines(scene.package, scene.dest, partialIso, kPlainLayout, DiscTotals(partial)));
    Add(absent, VerifyLines(partial, ""));
    AddFailure(absent, kUnsupported);
    EXPECT_EQ(CompareLog(scene.Install(partialIso, 9), absent), "");
    EXPECT_FALSE(FileExists(scene.dest + "\\GameData\\korveldllzf.xex")) << "none of the earlier disc is left";

    // The PAL disc's first module with the USA disc's second, put into the
    // GameData that the last disc filled: no row has both.
    const std::string mixed = scene.root / "mixed";
    CreateDirectoryA(mixed.c_str(), nullptr);
    for (const auto& [module, disc] : {std::pair{"default.xex", "pal"}, std::pair{"korveldllzf.xex", "usa"}}) {
        const std::string from = PackageDiscTree(disc) + "\\" + module;
        ASSERT_TRUE(CopyFileA(from.c_str(), (mixed + "\\" + module).c_str(), FALSE));
        ASSERT_TRUE(CopyFileA(from.c_str(), (scene.dest + "\\GameData\\" + module).c_str(), FALSE));
    }
    ExpectedLog mix = UpToTheDestination(partialIso, scene.dest);
    Add(mix, {"Existing GameData found; skipping ISO extraction."});
    Add(mix, VerifyLines(mixed, ""));
    AddFailure(mix, kUnsupported);
    EXPECT_EQ(CompareLog(scene.Install(partialIso, 9), mix), "");

    // An earlier module that cannot be removed (here a folder of its name)
    // would be verified as this disc's; without the record the disc is extracted again.
    const std::string stuck = scene.dest + "\\GameData\\korveldllzf.xex";
    ASSERT_TRUE(DeleteFileA(stuck.c_str()));
    ASSERT_TRUE(CreateDirectoryA(stuck.c_str(), nullptr));
    ASSERT_TRUE(DeleteFileA((scene.dest + "\\GameData_complete.txt").c_str()));
    ExpectedLog kept = UpToTheDestination(partialIso, scene.dest);
    Add(kept, ExtractLines(scene.package, scene.dest, partialIso, kPlainLayout, DiscTotals(partial)));
    AddFailure(kept, "ERROR: The game module " + stuck +
                         " of an earlier disc could not be removed: " + Win32ErrorText(ERROR_ACCESS_DENIED));
    EXPECT_EQ(CompareLog(scene.Install(partialIso, 8), kept), "");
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
        // What the filter dropped comes after, the newest last.
        Add(log, {"Last 5 build output lines not shown above:", "RunBuild.ps1 (build fixture) with 3 jobs",
                  "-- Build files have been written", "[1/4] Building CXX object game/part1.cpp.obj",
                  "[2/4] Building CXX object game/part2.cpp.obj", "[3/4] Building CXX object game/part3.cpp.obj"});
        AddFailure(log, BuildFailedLine(1));
        EXPECT_EQ(CompareLog(scene.Install(iso, 14), log), "");
    }
    {
        // PowerShell's own refusal reaches the log; nothing was dropped.
        ScopedEnvironment refused("PL_BUILD_REFUSED", "1");
        ExpectedLog log = UpToTheDestination(iso, scene.dest);
        Add(log, {"Existing GameData found; skipping ISO extraction."});
        Add(log, VerifyLines(tree, "PAL"));
        Add(log, {"[STEP 65%] Building the port from your ISO (about 20-30 minutes)...",
                  BuildRunningLine(scene.package, scene.dest)});
        Add(log, {"File " + scene.package +
                      "\\builder\\RunBuild.ps1 cannot be loaded because running scripts is "
                      "disabled on this system. For more information, see about_Execution_Policies.",
                  "    + CategoryInfo          : SecurityError: (:) [], ParentContainsErrorRecordException",
                  "    + FullyQualifiedErrorId : UnauthorizedAccess"});
        AddFailure(log, BuildFailedLine(1));
        EXPECT_EQ(CompareLog(scene.Install(iso, 14), log), "");
    }
    {
        ScopedEnvironment noExecutable("PL_BUILD_NO_EXE", "1");
        ExpectedLog log = UpToTheDestination(iso, scene.dest);
        Add(log, {"Existing GameData found; skipping ISO extraction."});
        Add(log, VerifyLines(tree, "PAL"));
        AddBuild(log, scene);
        Add(log, BuildSuccessLines());
        AddFailure(log, "ERROR: The build finished but Korvel Velmora 2010.exe is missing.");
        EXPECT_EQ(CompareLog(scene.Install(iso, 14), log), "");
    }
    EXPECT_FALSE(FileExists(scene.dest + "\\Korvel Velmora 2010.exe"));
    EXPECT_FALSE(FileExists(scene.dest + "\\Settings.exe"));
}

TEST(HeadlessInstall, InterruptedRunOneModuleAndALeftoverExtractFolder) {
    Scene scene;
    const std::string iso = PackageDisc("pal.iso");
    const std::string tree = PackageDiscTree("pal");
    // CreateDirectoryA makes one level at a time, so the parent, the destination and its
    // subfolders are created from the outside in.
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

// Both modules in GameData do not make it complete: GameData filled from
// another disc, or holding only the modules (a move cut off after them, or
// copied in by hand), is extracted again and left holding the new disc.
TEST(HeadlessInstall, GameDataFromAnotherDiscOrWithOnlyTheModulesIsExtractedAgain) {
    const std::string pal = PackageDiscTree("pal");
    const std::string usa = PackageDiscTree("usa");
    {
        Scene scene;
        ASSERT_TRUE(EnsureDirectory(scene.dest + "\\GameData"));
        for (const char* module : {"default.xex", "korveldllzf.xex"}) {
            ASSERT_TRUE(
                CopyFileA((pal + "\\" + module).c_str(), (scene.dest + "\\GameData\\" + module).c_str(), FALSE));
        }
        const std::string iso = PackageDisc("pal.iso");
        EXPECT_EQ(CompareLog(scene.Install(iso), SuccessfulInstall(scene, iso, kPlainLayout, pal, "PAL")), "");
        EXPECT_EQ(TreeListing(scene.dest + "\\GameData", true), TreeListing(pal, false));
    }
    Scene scene;
    const std::string palIso = PackageDisc("pal.iso");
    EXPECT_EQ(CompareLog(scene.Install(palIso), SuccessfulInstall(scene, palIso, kPlainLayout, pal, "PAL")), "");
    const std::string usaIso = PackageDisc("usa.iso");
    ExpectedLog other = UpToTheDestination(usaIso, scene.dest);
    Add(other, ExtractLines(scene.package, scene.dest, usaIso, kPlainLayout, DiscTotals(usa)));
    Add(other, VerifyLines(usa, "USA/Asia (En,Fr,Es)"));
    AddBuild(other, scene);
    Add(other, BuildSuccessLines());
    Add(other, FinishLines(false));
    Add(other, SuccessLines());
    EXPECT_EQ(CompareLog(scene.Install(usaIso), other), "");
    EXPECT_EQ(TreeListing(scene.dest + "\\GameData", true), TreeListing(usa, false));
}

// Mend: a reinstall while the launcher ran failed at its finishing steps,
// after the whole build: a running program cannot be overwritten, but it can
// be renamed, and the one put aside goes at a later run.
TEST(HeadlessInstall, ReinstallWhileTheLauncherRuns) {
    Scene scene;
    const std::string iso = PackageDisc("pal.iso");
    const std::vector<std::string> first = scene.Install(iso);
    ASSERT_EQ(first.back(), SuccessLines().back());
    // A newer launcher in the package, told from the running one by its bytes.
    const std::string packaged = scene.package + "\\builder\\launcher\\ZelvorLauncher.exe";
    // Bytes added after the end of an executable do not stop Windows from loading it. This has to
    // follow the first install, or the installed launcher would already equal the packaged one.
    WriteFileBytes(packaged, ReadFileBytes(packaged) + "newer");
    const std::string installed = scene.dest + "\\Settings.exe";
    {
        ProgramWindow launcher;
        launcher.Start("\"" + installed + "\"", scene.dest, kLauncherWindowClass);
        ASSERT_TRUE(launcher.window());
        // Proves the precondition: if this copy succeeded, the launcher would not be locked and
        // the reinstall below would test nothing.
        ASSERT_FALSE(CopyFileA(packaged.c_str(), installed.c_str(), FALSE)) << "the running launcher is not held";
        ExpectedLog log = UpToTheDestination(iso, scene.dest);
        Add(log, {"Existing GameData found; skipping ISO extraction."});
        Add(log, VerifyLines(PackageDiscTree("pal"), "PAL"));
        AddBuild(log, scene);
        Add(log, BuildSuccessLines());
        Add(log, FinishLines(false));
        Add(log, SuccessLines());
        EXPECT_EQ(CompareLog(scene.Install(iso), log), "");
        EXPECT_EQ(ReadFileBytes(installed), ReadFileBytes(packaged));
        EXPECT_TRUE(FileExists(scene.dest + "\\Settings.exe.old"));
    }
    // The launcher's block has ended, so the renamed program is no longer in use and this run can
    // delete it.
    EXPECT_EQ(scene.Install(iso).back(), SuccessLines().back());
    EXPECT_FALSE(FileExists(scene.dest + "\\Settings.exe.old"));
    EXPECT_EQ(ReadFileBytes(installed), ReadFileBytes(packaged));
}

TEST(HeadlessInstall, PreflightChecksTheIsoFirstThenTheExtractTool) {
    Scene scene("Package Without Builder", "Games", false);
    const std::string missing = scene.root / "no such disc.iso";
    // At this point both the ISO and the tool are missing. Only the ISO error is expected, which
    // fixes the order of the two checks.
    ExpectedLog noIso = Prelude(missing, scene.dest);
    AddFailure(noIso, "ERROR: ISO file not found: " + missing);
    EXPECT_EQ(CompareLog(scene.Install(missing, 6), noIso), "");

    const std::string iso = PackageDisc("pal.iso");
    ExpectedLog noTool = Prelude(iso, scene.dest);
    AddFailure(noTool, "ERROR: The bundled extract-xiso.exe is missing from the installer package.");
    EXPECT_EQ(CompareLog(scene.Install(iso, 5), noTool), "");
    // Both failures come before any stage: nothing was created.
    EXPECT_FALSE(DirectoryExists(scene.parent));
}

// Each is found before the toolchain stages, which would install Build Tools
// and download LLVM and the SDK for a run that cannot succeed.
TEST(HeadlessInstall, PreflightRefusesAFolderAsImageAFileAsFolderAndAnUnwritableFolder) {
    Scene scene;
    const std::string iso = PackageDisc("pal.iso");
    const std::string discFolder = scene.root / "disc folder.iso";
    ASSERT_TRUE(CreateDirectoryA(discFolder.c_str(), nullptr));
    ExpectedLog folderAsDisc = Prelude(discFolder, scene.dest);
    AddFailure(folderAsDisc,
               "ERROR: " + discFolder + " is a folder, not a disc image file. Choose the disc image (.iso) itself.");
    EXPECT_EQ(CompareLog(scene.Install(discFolder, 6), folderAsDisc), "");

    ASSERT_TRUE(CreateDirectoryA(scene.parent.c_str(), nullptr));
    WriteFileBytes(scene.dest, "not a folder");
    ExpectedLog fileInTheWay = Prelude(iso, scene.dest);
    AddFailure(fileInTheWay, "ERROR: A file named " + scene.dest +
                                 " is in the way of the installation folder. Move it, or choose another folder.");
    EXPECT_EQ(CompareLog(scene.Install(iso, 7), fileInTheWay), "");
    ASSERT_TRUE(DeleteFileA(scene.dest.c_str()));

    // Root under Wine writes everywhere: a folder where the probe file goes
    // makes the folder unwritable for the check.
    ASSERT_EQ(SHCreateDirectoryExA(nullptr, (scene.dest + "\\.write_test_tmp").c_str(), nullptr), ERROR_SUCCESS);
    ExpectedLog unwritable = Prelude(iso, scene.dest);
    AddFailure(unwritable, "ERROR: The installation folder cannot be written: " + scene.dest +
                               ". Choose a folder this account can write, or run setup as administrator.");
    EXPECT_EQ(CompareLog(scene.Install(iso, 7), unwritable), "");
}

// A new user types paths relative to the folder they start the installer in;
// the run's tools work elsewhere, so both become full paths at once.
TEST(HeadlessInstall, RelativePathsAreMadeFullWhenTheCommandLineIsRead) {
    Scene scene;
    const std::string discs = scene.package + "\\discs";
    ASSERT_TRUE(CreateDirectoryA(discs.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA(PackageDisc("pal.iso").c_str(), (discs + "\\pal.iso").c_str(), FALSE));
    const ProcessOutcome run =
        RunAndCapture("\"" + scene.package + "\\ZelvorInstaller.exe\" --install discs\\pal.iso \"My Games\" --jobs " +
                          std::to_string(kTestJobs),
                      scene.package, 240000);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    scene.dest = scene.package + "\\My Games\\Korvel Velmora 2010";
    EXPECT_EQ(CompareLog(ReadLogLines(scene.logFile()),
                         SuccessfulInstall(scene, discs + "\\pal.iso", kPlainLayout, PackageDiscTree("pal"), "PAL")),
              "");
    EXPECT_TRUE(FileExists(scene.dest + "\\Korvel Velmora 2010.exe"));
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
    EXPECT_EQ(CompareLog(scene.Install(bad, 8), failed), "");
    // The failed extraction leaves neither the folders it made nor work for the next run.
    EXPECT_FALSE(DirectoryExists(scene.dest + "\\_extract"));
    EXPECT_FALSE(DirectoryExists(scene.dest + "\\GameData"));

    ASSERT_TRUE(DeleteFileA((scene.package + "\\builder\\RunBuild.ps1").c_str()));
    const std::string iso = PackageDisc("usa.iso");
    const std::string tree = PackageDiscTree("usa");
    ExpectedLog noScript = UpToTheDestination(iso, scene.dest);
    Add(noScript, ExtractLines(scene.package, scene.dest, iso, kPlainLayout, DiscTotals(tree)));
    Add(noScript, VerifyLines(tree, "USA/Asia (En,Fr,Es)"));
    // The script is missed before PowerShell starts: no "Running: " line.
    Add(noScript, {"[STEP 65%] Building the port from your ISO (about 20-30 minutes)..."});
    AddFailure(noScript, "ERROR: RunBuild.ps1 is missing from the installer package.");
    EXPECT_EQ(CompareLog(scene.Install(iso, 10), noScript), "");
}

// Mend: an empty image, or one cut short by an interrupted copy, was reported
// as a file that is no disc image at all. Each says what it is, and a failed
// extraction takes away the folders it made, but not a GameData already there.
TEST(HeadlessInstall, DiscImageEmptyOrCutShort) {
    Scene scene;
    const std::string pal = ReadFileBytes(PackageDisc("pal.iso"));
    // Its last sector holds the end of a file.
    const size_t cut = pal.size() - 2048;
    const struct {
        const char* what;
        std::string bytes;
        bool volumeFound;
        std::string toolLine;
        std::string error;
    } rows[] = {
        {"empty", "", false, "the image is empty \\(0 bytes\\)",
         "The disc image is empty. Copy it from the disc again."},
        {"cut short", pal.substr(0, cut), true,
         "the image ends after " + std::to_string(cut) + " bytes, before the end of the .*: it looks incomplete",
         ExtractFailureMessage(3, cut)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string iso = scene.root / (std::string(row.what) + ".iso");
        WriteFileBytes(iso, row.bytes);
        ExpectedLog log = UpToTheDestination(iso, scene.dest);
        Add(log, {"[STEP 57%] Extracting game files from your ISO (this takes a few minutes)...",
                  "Running: " + ExtractCommandLine(scene.package + "\\builder\\tools\\extract-xiso.exe",
                                                   scene.dest + "\\_extract", iso),
                  "extract-xiso (Zelvor): Xbox disc image tool"});
        if (row.volumeFound) Add(log, {"Image " + iso + ": " + kPlainLayout});
        log.push_back({ExpectedLine::Kind::Pattern, "extract-xiso: .*: " + row.toolLine});
        AddFailure(log, "ERROR: " + row.error);
        EXPECT_EQ(CompareLog(scene.Install(iso, 8), log), "");
        EXPECT_FALSE(DirectoryExists(scene.dest + "\\_extract"));
        EXPECT_FALSE(DirectoryExists(scene.dest + "\\GameData"));
    }
    ASSERT_TRUE(CreateDirectoryA((scene.dest + "\\GameData").c_str(), nullptr));
    WriteFileBytes(scene.dest + "\\GameData\\kept.bin", "of an earlier disc");
    EXPECT_EQ(scene.Install(scene.root / "empty.iso", 8).back(), "[STEP 0%] Failed.");
    EXPECT_EQ(ReadFileBytes(scene.dest + "\\GameData\\kept.bin"), "of an earlier disc");
}

// A file of GameData held open (by the game, a scanner, a sync client) while
// another disc is installed: its rename fails, the copy over it works, and
// the log says which file was copied and why.
TEST(HeadlessInstall, GameDataFileHeldOpenIsCopiedInstead) {
    Scene scene;
    const std::string palIso = PackageDisc("pal.iso");
    ASSERT_EQ(scene.Install(palIso).back(), SuccessLines().back());
    const std::string heldName = "media\\intro movie.wmv";
    const std::string held = scene.dest + "\\GameData\\" + heldName;
    UniqueFileHandle holder(CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);

    const std::string usaIso = PackageDisc("usa.iso");
    const std::string usa = PackageDiscTree("usa");
    ExpectedLog log = UpToTheDestination(usaIso, scene.dest);
    Add(log, ExtractLines(scene.package, scene.dest, usaIso, kPlainLayout, DiscTotals(usa)));
    Add(log, {MoveCopyingLine(scene.dest + "\\_extract\\" + heldName, Win32ErrorText(ERROR_ACCESS_DENIED))});
    Add(log, VerifyLines(usa, "USA/Asia (En,Fr,Es)"));
    AddBuild(log, scene);
    Add(log, BuildSuccessLines());
    Add(log, FinishLines(false));
    Add(log, SuccessLines());
    EXPECT_EQ(CompareLog(scene.Install(usaIso), log), "");
    holder.reset();
    EXPECT_EQ(TreeListing(scene.dest + "\\GameData", true), TreeListing(usa, false));
    EXPECT_FALSE(DirectoryExists(scene.dest + "\\_extract"));
}
