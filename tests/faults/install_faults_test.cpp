// The headless install into a destination on a small disk that fills up
// during the ISO extraction, that is read-only, or that is taken away in the
// middle of the run: the run fails with a message that says why, and nothing
// is reported as success.

#include "common/file_system.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/pipeline/folder_links.h"
#include "tests/faults/test_disk.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// A package copy on the system drive and its install log.
struct DiskScene {
    DiskScene() : package(root / "Zelvor Package") { CopyPackage(package); }
    // `exitCode`: the outcome the run must exit with, 0 or the failure's code.
    std::vector<std::string> Install(const std::string& iso, const std::string& parent, uint32_t exitCode) {
        EXPECT_EQ(RunHeadlessInstall(package, iso, parent), exitCode);
        return ReadLogLines(package + "\\install_last.log");
    }
    // For a run that may end either way; `exitCode` receives how it did.
    std::vector<std::string> InstallEitherWay(const std::string& iso, const std::string& parent, uint32_t* exitCode) {
        *exitCode = RunHeadlessInstall(package, iso, parent);
        return ReadLogLines(package + "\\install_last.log");
    }
    TempDir root;
    std::string package;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The run ended with this error and the failed step, and said nothing of success.
void ExpectFailedWith(const std::vector<std::string>& log, const std::string& error) {
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "ERROR: " + error) << Joined(log);
    EXPECT_EQ(log.back(), "[STEP 0%] Failed.");
    for (const std::string& line : SuccessLines()) EXPECT_FALSE(Has(log, line)) << line;
}

uint64_t FileBytes(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    EXPECT_TRUE(GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) << path;
    return (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

// The PAL disc with a large file added, made by the package's extract-xiso.
std::string LargeDisc(const DiskScene& scene, size_t extraBytes) {
    const std::string tree = scene.root / "large disc";
    CopyTree(PackageDiscTree("pal"), tree);
    std::string bytes(extraBytes, '\0');
    std::mt19937 random(7);
    for (char& byte : bytes) byte = static_cast<char>(random());
    WriteFileBytes(tree + "\\media\\stadium.bin", bytes);
    const std::string iso = scene.root / "large disc.iso";
    const ProcessOutcome made = RunAndCapture("\"" + scene.package + "\\builder\\tools\\extract-xiso.exe\" -c \"" +
                                              tree + "\" \"" + iso + "\"");
    EXPECT_EQ(made.exitCode, 0u) << made.output;
    return iso;
}

}  // namespace

TEST(InstallDiskFaults, ExtractionOntoAFullDisk) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    const std::string iso = LargeDisc(scene, 12 << 20);
    TestDisk disk("6m");
    ASSERT_TRUE(disk.ok());
    const std::string dest = disk.path("Games\\Korvel Velmora 2010");
    const std::vector<std::string> log = scene.Install(iso, disk.path("Games"), 8);
    ExpectFailedWith(log, "ISO extraction failed with code 1. Make sure the ISO is an unmodified Xbox 360 image.");
    // The line above it says why.
    ASSERT_GE(log.size(), 3u);
    const std::string why = log[log.size() - 3];
    EXPECT_EQ(why.rfind("extract-xiso: " + iso + ": cannot write " + dest + "\\_extract\\media\\stadium.bin: ", 0), 0u)
        << why;
    EXPECT_NE(why.find("(error 112)"), std::string::npos) << why;
    EXPECT_FALSE(DirectoryExists(dest + "\\GameData\\media")) << "nothing was moved into the game data";
}

// Mend: the move into GameData copied each file before it deleted it, so a
// large file filled the disk there. Renamed, the files need no room: a disk
// with room for the installation but not for a second copy of the large file
// takes the install.
TEST(InstallDiskFaults, TheMoveIntoGameDataNeedsNoRoom) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    // What the run writes besides the game data: the launcher and the game.
    const uint64_t programs = FileBytes(PackageSource() + "\\builder\\launcher\\ZelvorLauncher.exe") +
                              FileBytes(PackageSource() + "\\fixtures\\powershell.exe");
    const uint64_t megabyte = 1 << 20;
    const uint64_t large = programs + 8 * megabyte;
    const std::string iso = LargeDisc(scene, static_cast<size_t>(large));
    const std::string tree = scene.root / "large disc";
    TestDisk disk(std::to_string((large + programs) / megabyte + 4) + "m");
    ASSERT_TRUE(disk.ok());
    const std::string dest = disk.path("Games\\Korvel Velmora 2010");
    const std::vector<std::string> log = scene.Install(iso, disk.path("Games"), 0);
    EXPECT_EQ(log.back(), SuccessLines().back()) << Joined(log);
    EXPECT_EQ(TreeListing(dest + "\\GameData", true), TreeListing(tree, false));
    EXPECT_FALSE(DirectoryExists(dest + "\\_extract"));
}

// Where a rename cannot work (here the large file's target is held open by
// another program), the file is copied, and that copy can fill the disk: the
// run names the file and the full disk, the file stays in _extract, and the
// next run, with room and the file let go, extracts again and finishes.
TEST(InstallDiskFaults, DiskFillsUpWhileAFileIsCopiedIntoGameData) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    const std::string iso = LargeDisc(scene, 4 << 20);
    const std::string tree = scene.root / "large disc";
    TestDisk disk("6m");
    ASSERT_TRUE(disk.ok());
    const std::string dest = disk.path("Games\\Korvel Velmora 2010");
    const std::string held = dest + "\\GameData\\media\\stadium.bin";
    ASSERT_TRUE(EnsureDirectory(dest + "\\GameData\\media"));
    WriteFileBytes(held, "of an earlier disc");
    UniqueFileHandle holder(CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    const std::vector<std::string> log = scene.Install(iso, disk.path("Games"), 8);
    const std::string source = dest + "\\_extract\\media\\stadium.bin";
    ExpectFailedWith(log, "Moving " + source + " into GameData failed: " + Win32ErrorText(ERROR_DISK_FULL) +
                              " The files not moved are kept in " + dest +
                              "\\_extract; free some disk space and run "
                              "the installer again.");
    EXPECT_EQ(ReadFileBytes(source), ReadFileBytes(tree + "\\media\\stadium.bin")) << "nothing is lost";

    holder.reset();
    disk.resize("64m");
    std::vector<std::string> second = scene.Install(iso, disk.path("Games"), 0);
    second.erase(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(log.size()));
    EXPECT_FALSE(Has(second, "Existing GameData found; skipping ISO extraction.")) << Joined(second);
    EXPECT_TRUE(Has(second, "Cleaning previous partial extraction: " + dest + "\\_extract")) << Joined(second);
    EXPECT_EQ(second.back(), SuccessLines().back()) << Joined(second);
    EXPECT_EQ(TreeListing(dest + "\\GameData", true), TreeListing(tree, false));
    EXPECT_FALSE(DirectoryExists(dest + "\\_extract"));
}

// Mend: removing a leftover _extract listed a link planted there (a folder
// the player can write) and emptied the folder it points to. A link at the
// folder itself or inside it is removed as a link; Windows removes it and the
// run goes on, Wine cannot remove a folder link (RemoveDirectory answers 145),
// so here the run stops naming the folder. Either way what the links point to
// keeps its files and nothing is written through them, nor through a link in
// the place of the licences' folder.
TEST(InstallDiskFaults, LinksPlantedWhereTheRunRemovesAFolder) {
    SKIP_WITHOUT_AGENT();
    const struct {
        const char* where;
        const char* link;  // below the install folder
    } rows[] = {{"the folder itself", "_extract"},
                {"inside it", "_extract\\media"},
                // Not removed but written into: the licences go elsewhere or nowhere.
                {"the licences' folder", "licenses"}};
    for (const auto& row : rows) {
        DiskScene scene;
        const std::string dest = scene.root / "Games\\Korvel Velmora 2010";
        ASSERT_TRUE(EnsureDirectory(dest + "\\_extract"));
        const std::string kept = scene.root / "documents";
        ASSERT_TRUE(CreateDirectoryA(kept.c_str(), nullptr));
        WriteFileBytes(kept + "\\keep.txt", "must survive");
        if (std::string(row.link) == "_extract") {
            ASSERT_TRUE(RemoveDirectoryA((dest + "\\_extract").c_str()));
        }
        MakeFolderLink(dest + "\\" + row.link, kept);
        ASSERT_TRUE(IsLink(dest + "\\" + row.link)) << row.where;

        uint32_t exitCode = 0;
        const std::vector<std::string> log =
            scene.InstallEitherWay(PackageDisc("pal.iso"), scene.root / "Games", &exitCode);
        EXPECT_TRUE(Has(log, "Cleaning previous partial extraction: " + dest + "\\_extract")) << Joined(log);
        EXPECT_EQ(exitCode, log.back() == SuccessLines().back() ? 0u : 8u) << Joined(log);
        if (log.back() != SuccessLines().back()) {
            ExpectFailedWith(log, "The folder " + dest +
                                      "\\_extract left by an earlier run could not be removed. "
                                      "Remove it and run the installer again.");
        }
        EXPECT_EQ(FolderEntries(kept), std::vector<std::string>{"keep.txt"}) << row.where;
        EXPECT_EQ(ReadFileBytes(kept + "\\keep.txt"), "must survive") << row.where;
    }
}

// An elevated reinstall works in a folder the player may change: a link put
// where the run writes, or removes files, is refused before anything goes
// through it (the run's own folders are held from their check on, so a link
// cannot replace them later). The game files' folder and the installation
// folder stop the run; the logs' folder only keeps its old logs.
TEST(InstallDiskFaults, LinksWhereAReinstallWrites) {
    SKIP_WITHOUT_AGENT();
    const struct {
        const char* where;
        const char* link;  // below the installation folder's parent
        bool refused;
    } rows[] = {{"the installation folder", "Korvel Velmora 2010", true},
                {"the game files' folder", "Korvel Velmora 2010\\GameData", true},
                {"a folder of the game files", "Korvel Velmora 2010\\GameData\\media", true},
                {"the logs' folder", "Korvel Velmora 2010\\logs", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        DiskScene scene;
        const std::string parent = scene.root / "Games";
        const std::string dest = parent + "\\Korvel Velmora 2010";
        const std::string link = parent + "\\" + row.link;
        ASSERT_TRUE(EnsureDirectory(link.substr(0, link.rfind('\\'))));
        const std::string kept = scene.root / "documents";
        ASSERT_TRUE(CreateDirectoryA(kept.c_str(), nullptr));
        std::vector<std::string> keptFiles;
        for (int i = 0; i < 7; ++i) {
            keptFiles.push_back("velmora2010_" + std::to_string(i) + ".log");
            WriteFileBytes(kept + "\\" + keptFiles.back(), "must survive");
        }
        MakeFolderLink(link, kept);
        ASSERT_TRUE(IsLink(link));

        uint32_t exitCode = 0;
        const std::vector<std::string> log = scene.InstallEitherWay(PackageDisc("pal.iso"), parent, &exitCode);
        if (row.refused) {
            EXPECT_EQ(exitCode, 8u) << Joined(log);
            ExpectFailedWith(log, FolderLinkMessage(link));
        } else {
            EXPECT_EQ(exitCode, 0u) << Joined(log);
            EXPECT_TRUE(Has(log, "WARNING: " + FolderLinkMessage(link))) << Joined(log);
        }
        std::vector<std::string> entries = FolderEntries(kept);
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, keptFiles);
        for (const std::string& file : keptFiles) EXPECT_EQ(ReadFileBytes(kept + "\\" + file), "must survive");
    }
}

TEST(InstallDiskFaults, ReadOnlyDestination) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    TestDisk disk("6m");
    ASSERT_TRUE(disk.ok());
    ASSERT_TRUE(CreateDirectoryA(disk.path("Games").c_str(), nullptr));
    disk.make_read_only();
    const std::vector<std::string> log = scene.Install(PackageDisc("pal.iso"), disk.path("Games"), 7);
    // Found before any toolchain stage runs.
    ExpectFailedWith(log, "The installation folder cannot be written: " + disk.path("Games\\Korvel Velmora 2010") +
                              ". Choose a folder this account can write, or run setup as administrator.");
}

// Mend: a module that cannot be read was reported as a modified disc.
TEST(InstallDiskFaults, DestinationDriveTakenAwayMidRun) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    TestDisk disk("64m");
    ASSERT_TRUE(disk.ok());
    const std::string dest = disk.path("Games\\Korvel Velmora 2010");
    ASSERT_TRUE(CreateDirectoryA(disk.path("Games").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((dest + "\\GameData").c_str(), nullptr));
    // Gone the moment the verification opens the first extracted module.
    std::string refusal;
    const std::string watch = disk.remove_when_opened(dest + "\\GameData", "default.xex", refusal);
    if (!refusal.empty()) GTEST_SKIP() << "no file-open watch here: " << refusal;
    const std::vector<std::string> log = scene.Install(PackageDisc("pal.iso"), disk.path("Games"), 9);
    EXPECT_TRUE(WaitForOpenWatch(watch, 1000)) << "the drive went during the verification";
    ExpectFailedWith(log, "The extracted game module " + dest +
                              "\\GameData\\korveldllzf.xex could not be read: " + Win32ErrorText(ERROR_PATH_NOT_FOUND));
}

// A second install over a finished one whose disk has turned read-only is
// refused before the toolchain stages, which would otherwise run (and, on a
// PC without them, download) for a build that cannot write its result.
TEST(InstallDiskFaults, ReinstallOntoADestinationTurnedReadOnly) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    TestDisk disk("64m");
    ASSERT_TRUE(disk.ok());
    const std::string iso = PackageDisc("pal.iso");
    const std::string dest = disk.path("Games\\Korvel Velmora 2010");
    const std::vector<std::string> first = scene.Install(iso, disk.path("Games"), 0);
    ASSERT_EQ(first.back(), SuccessLines().back()) << Joined(first);
    disk.make_read_only();
    std::vector<std::string> second = scene.Install(iso, disk.path("Games"), 7);
    second.erase(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(first.size()));
    ExpectFailedWith(second, "The installation folder cannot be written: " + dest +
                                 ". Choose a folder this account can write, or run setup as administrator.");
    EXPECT_FALSE(Has(second, "[STEP 6%] Checking Visual Studio C++ build tools...")) << Joined(second);
    EXPECT_TRUE(FileExists(dest + "\\Korvel Velmora 2010.exe")) << "the installed game stays";
}

// Mend: the disk fills up at the finishing steps, with the game built but no
// room for the launcher (about 10 MB) beside it; this was reported as success.
TEST(InstallDiskFaults, DiskFullWhenTheLauncherIsInstalled) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    TestDisk disk("6m");
    ASSERT_TRUE(disk.ok());
    const std::string dest = disk.path("Games\\Korvel Velmora 2010");
    const std::vector<std::string> log = scene.Install(PackageDisc("pal.iso"), disk.path("Games"), 25);
    EXPECT_TRUE(Has(log, "BUILD-OK")) << Joined(log);
    EXPECT_TRUE(Has(log, "[STEP 94%] Installing the Settings Launcher and configuration..."));
    ExpectFailedWith(log, "Settings.exe could not be installed into " + dest + ": " + Win32ErrorText(ERROR_DISK_FULL));
    EXPECT_FALSE(FileExists(dest + "\\Settings.exe")) << "no partial launcher is left";
}
