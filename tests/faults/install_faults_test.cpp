// The headless install into a destination on a small disk that fills up
// during the ISO extraction, that is read-only, or that is taken away in the
// middle of the run: the run fails with a message that says why, and nothing
// is reported as success.

#include "common/win32_text.h"
#include "tests/faults/test_disk.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

#define SKIP_WITHOUT_AGENT()                                                        \
    if (const std::string reason = FaultAgentUnavailable(); !reason.empty()) { \
        GTEST_SKIP() << reason;                                                     \
    }

// A package copy on the system drive and its install log.
struct DiskScene {
    DiskScene() : package(root / "Zelvor Package") { CopyPackage(package); }
    std::vector<std::string> Install(const std::string& iso, const std::string& parent) {
        EXPECT_EQ(RunHeadlessInstall(package, iso, parent), 0u);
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
    const std::vector<std::string> log = scene.Install(iso, disk.path("Games"));
    ExpectFailedWith(log, "ISO extraction failed with code 1. Make sure the ISO is an unmodified Xbox 360 image.");
    // The line above it says why.
    ASSERT_GE(log.size(), 3u);
    const std::string why = log[log.size() - 3];
    EXPECT_EQ(why.rfind("extract-xiso: " + iso + ": cannot write " + dest + "\\_extract\\media\\stadium.bin: ", 0), 0u)
        << why;
    EXPECT_NE(why.find("(error 112)"), std::string::npos) << why;
    EXPECT_FALSE(DirectoryExists(dest + "\\GameData\\media")) << "nothing was moved into the game data";
}

TEST(InstallDiskFaults, ReadOnlyDestination) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    TestDisk disk("6m");
    ASSERT_TRUE(disk.ok());
    ASSERT_TRUE(CreateDirectoryA(disk.path("Games").c_str(), nullptr));
    disk.make_read_only();
    const std::vector<std::string> log = scene.Install(PackageDisc("pal.iso"), disk.path("Games"));
    ExpectFailedWith(log, "Unable to create the installation directory: " + disk.path("Games\\Korvel Velmora 2010"));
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
    const std::vector<std::string> log = scene.Install(PackageDisc("pal.iso"), disk.path("Games"));
    EXPECT_TRUE(WaitForOpenWatch(watch, 1000)) << "the drive went during the verification";
    ExpectFailedWith(log, "The extracted game module " + dest + "\\GameData\\korveldllzf.xex could not be read: " +
                              Win32ErrorText(ERROR_PATH_NOT_FOUND));
}

// A second install over a finished one whose disk has turned read-only: the
// game data is found and verified, but nothing can be written any more.
TEST(InstallDiskFaults, ReinstallOntoADestinationTurnedReadOnly) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    TestDisk disk("64m");
    ASSERT_TRUE(disk.ok());
    const std::string iso = PackageDisc("pal.iso");
    const std::vector<std::string> first = scene.Install(iso, disk.path("Games"));
    ASSERT_EQ(first.back(), SuccessLines().back()) << Joined(first);
    disk.make_read_only();
    std::vector<std::string> second = scene.Install(iso, disk.path("Games"));
    second.erase(second.begin(), second.begin() + static_cast<std::ptrdiff_t>(first.size()));
    std::printf("%s", Joined(second).c_str());
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second.back(), "[STEP 0%] Failed.") << Joined(second);
    for (const std::string& line : SuccessLines()) EXPECT_FALSE(Has(second, line)) << line;
}

// Mend: the disk fills up at the finishing steps, with the game built but no
// room for the launcher (about 10 MB) beside it; this was reported as success.
TEST(InstallDiskFaults, DiskFullWhenTheLauncherIsInstalled) {
    SKIP_WITHOUT_AGENT();
    DiskScene scene;
    TestDisk disk("6m");
    ASSERT_TRUE(disk.ok());
    const std::string dest = disk.path("Games\\Korvel Velmora 2010");
    const std::vector<std::string> log = scene.Install(PackageDisc("pal.iso"), disk.path("Games"));
    EXPECT_TRUE(Has(log, "BUILD-OK")) << Joined(log);
    EXPECT_TRUE(Has(log, "[STEP 94%] Installing the Settings Launcher and configuration..."));
    ExpectFailedWith(log, "Settings.exe could not be installed into " + dest + ": " + Win32ErrorText(ERROR_DISK_FULL));
    EXPECT_FALSE(FileExists(dest + "\\Settings.exe")) << "no partial launcher is left";
}
