// The installer's fixed texts, each from the function that makes it. The build
// script's command line and the game build's failure with exit code 1 are
// checked through real runs (the install run's end-to-end tests).
#include "installer/frontend/installer_window.h"
#include "installer/pipeline/game_data.h"
#include "installer/pipeline/icacls_text.h"
#include "installer/pipeline/install_notes.h"
#include "installer/pipeline/port_build.h"
#include "installer/pipeline/robocopy_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The player's own cache folder, as the texts show it.
constexpr const char* kCacheFolder = "C:\\Users\\Ana\\AppData\\Local\\Zelvor";

InstallNotesFacts NotesFacts(bool offline) { return {offline, "C:\\Sdk", "C:\\LLVM\\bin", "C:\\VS", 6, kCacheFolder}; }

}  // namespace

TEST(InstallerTexts, EachFunctionGivesItsText) {
    struct Row {
        const char* function;
        std::function<std::string()> text;
        std::string expected;
    };
    const Row rows[] = {
        {"online title", [] { return WindowTextsForMode(false, kCacheFolder).title; },
         "2010 Korvel Velmora Ostrevia PC - Online Setup"},
        {"online header", [] { return WindowTextsForMode(false, kCacheFolder).header; },
         "2010 Korvel Velmora PC - Online Installer v0.8"},
        {"online first status", [] { return WindowTextsForMode(false, kCacheFolder).firstStatus; },
         "Ready. Click 'Start Online Installation' to begin."},
        {"online start button", [] { return WindowTextsForMode(false, kCacheFolder).startButton; },
         "Start Online Installation"},
        {"online description", [] { return WindowTextsForMode(false, kCacheFolder).description; },
         "Builds the port from your own ISO. Missing build components (LLVM, Tarnwell SDK, Visual Studio Build "
         "Tools) are downloaded automatically and cached in C:\\Users\\Ana\\AppData\\Local\\Zelvor."},
        {"offline title", [] { return WindowTextsForMode(true, kCacheFolder).title; },
         "2010 Korvel Velmora Ostrevia PC - Offline Setup"},
        {"offline header", [] { return WindowTextsForMode(true, kCacheFolder).header; },
         "2010 Korvel Velmora PC - Offline Installer v0.8"},
        {"offline first status", [] { return WindowTextsForMode(true, kCacheFolder).firstStatus; },
         "Ready. Click 'Start Offline Installation' to begin."},
        {"offline start button", [] { return WindowTextsForMode(true, kCacheFolder).startButton; },
         "Start Offline Installation"},
        {"offline description", [] { return WindowTextsForMode(true, kCacheFolder).description; },
         "Builds the port from your own ISO with the LLVM and Tarnwell SDK bundled in this package. No internet "
         "connection is needed, but Visual Studio C++ Build Tools with the C++ workload must already be "
         "installed."},
        {"InstallCompleteText with the launcher missing",
         [] { return InstallCompleteText(true, "The system cannot find the file specified."); },
         "Installation completed successfully!\n\nThe port was compiled from your own ISO, but the Settings Launcher "
         "could not be started: The system cannot find the file specified.\n\nStart it with 'Play / Settings' or "
         "the desktop shortcut."},
        {"ElevationQuestion", [] { return ElevationQuestion("C:\\Program Files (x86)\\Korvel Velmora 2010"); },
         "The chosen installation folder:\n\nC:\\Program Files (x86)\\Korvel Velmora 2010\n\nrequires "
         "Administrator permissions to write.\n\nClick 'Yes' to restart setup as Administrator, or 'No' to "
         "choose a folder in your user profile."},
        {"InstallCompleteText with the launcher started", [] { return InstallCompleteText(true, ""); },
         "Installation completed successfully!\n\nThe port was compiled from your own ISO and the Settings Launcher "
         "is starting now so you can configure and play."},
        {"InstallCompleteText without a launcher start", [] { return InstallCompleteText(false, ""); },
         "Installation completed successfully!\n\nThe port was compiled from your own ISO. Use Play / Settings to "
         "configure and play."},
        {"ExtractCommandLine",
         [] {
             return ExtractCommandLine("C:\\P k\\builder\\tools\\extract-xiso.exe", "D:\\G\\_extract",
                                       "E:\\my disc.iso");
         },
         "\"C:\\P k\\builder\\tools\\extract-xiso.exe\" -s -x -d \"D:\\G\\_extract\" \"E:\\my disc.iso\""},
        {"RobocopyMoveFolderCommandLine",
         [] {
             return RobocopyMoveFolderCommandLine("C:\\Windows\\system32\\robocopy.exe", "D:\\G\\_extract\\media",
                                                  "D:\\G\\GameData\\media");
         },
         "\"C:\\Windows\\system32\\robocopy.exe\" \"D:\\G\\_extract\\media\" \"D:\\G\\GameData\\media\" /E /MOVE /IS "
         "/R:1 /W:1 /NDL /XJ"},
        {"RobocopyMoveFileCommandLine",
         [] {
             return RobocopyMoveFileCommandLine("C:\\Windows\\system32\\robocopy.exe", "D:\\G\\_extract",
                                                "D:\\G\\GameData", "b c.xex");
         },
         "\"C:\\Windows\\system32\\robocopy.exe\" \"D:\\G\\_extract\" \"D:\\G\\GameData\" \"b c.xex\" /MOVE /IS /R:1 "
         "/W:1 /NDL"},
        {"IcaclsGrantCommandLine",
         [] { return IcaclsGrantCommandLine("C:\\Windows\\system32\\icacls.exe", "D:\\My G", "S-1-5-21-7-1001"); },
         "\"C:\\Windows\\system32\\icacls.exe\" \"D:\\My G\" /grant *S-1-5-21-7-1001:(OI)(CI)M /T /C /L /Q"},
        {"MoveFailureMessage",
         [] { return MoveFailureMessage("D:\\G\\_extract\\a.bin", 32, "Held.", "D:\\G\\_extract"); },
         "Moving D:\\G\\_extract\\a.bin into GameData failed: Held. The files not moved are kept in D:\\G\\_extract; "
         "run "
         "the installer again."},
        // Only a full disk, in either of its codes, asks for room.
        {"MoveFailureMessage of a full disk",
         [] { return MoveFailureMessage("D:\\G\\_extract\\a.bin", 112, "Full.", "X"); },
         "Moving D:\\G\\_extract\\a.bin into GameData failed: Full. The files not moved are kept in X; free some disk "
         "space and run the installer again."},
        {"MoveFailureMessage of a full disk for a handle", [] { return MoveFailureMessage("a", 39, "Full.", "X"); },
         "Moving a into GameData failed: Full. The files not moved are kept in X; free some disk space and run the "
         "installer again."},
        {"MoveCopyFailureMessage",
         [] { return MoveCopyFailureMessage("D:\\G\\_extract\\media", 16, "D:\\G\\_extract"); },
         "Moving D:\\G\\_extract\\media into GameData failed (robocopy exit code 16). The files not moved are kept in "
         "D:\\G\\_extract; run the installer again."},
        {"MoveStalledMessage", [] { return MoveStalledMessage("D:\\G\\_extract\\media", 5, "D:\\G\\_extract"); },
         "Moving D:\\G\\_extract\\media into GameData made no progress for 5 minutes and was stopped. The files not "
         "moved "
         "are kept in D:\\G\\_extract; run the installer again."},
        {"MoveCopyingLine", [] { return MoveCopyingLine("D:\\G\\_extract\\a.bin", "Access is denied."); },
         "D:\\G\\_extract\\a.bin cannot be renamed into GameData (Access is denied.); copying it instead."},
        {"LeftoverFolderMessage", [] { return LeftoverFolderMessage("D:\\G\\_extract"); },
         "The folder D:\\G\\_extract left by an earlier run could not be removed. Remove it and run the installer "
         "again."},
        {"ImageListingCommandLine", [] { return ImageListingCommandLine("C:\\x.exe", "E:\\my disc.iso"); },
         "\"C:\\x.exe\" -s -l \"E:\\my disc.iso\""},
        {"ImageIdentity",
         [] {
             return ImageIdentity(7835492352, 265879552, {0x4d, 0x00, 0xff}, "a (1 bytes)\n");
         },
         "disc image of 7835492352 bytes, game partition at byte 265879552, volume 4d00ff\na (1 bytes)\n"},
        {"ExtractFailureMessage of 1", [] { return ExtractFailureMessage(1, 7835492352); },
         "ISO extraction failed with code 1. Make sure the ISO is an unmodified Xbox 360 image."},
        {"ExtractFailureMessage of a tool that could not start", [] { return ExtractFailureMessage(-2, 0); },
         "ISO extraction failed with code -2. Make sure the ISO is an unmodified Xbox 360 image."},
        // The tool's code for an incomplete image: its size beside a full disc's.
        {"ExtractFailureMessage of an empty image", [] { return ExtractFailureMessage(3, 0); },
         "The disc image is empty. Copy it from the disc again."},
        {"ExtractFailureMessage of an image cut short", [] { return ExtractFailureMessage(3, 851443712); },
         "The disc image ends after 812.0 MB, before the game's files: it looks incomplete (a full disc holds about "
         "7 GB). Copy it from the disc again."},
        // Three blanks after the first colon and one after the second line the digests up.
        {"ModuleDigestLines", [] { return Lines(ModuleDigestLines("ab", "")); },
         "default.xex SHA-256:   ab\nkorveldllzf.xex SHA-256: \n"},
        {"ReleaseVerifiedLine", [] { return ReleaseVerifiedLine("PAL"); },
         "Module hashes verified: supported PAL release."},
        {"offline notes file", [] { return InstallNotesFileName(true); }, "offline-install.txt"},
        {"online notes file", [] { return InstallNotesFileName(false); }, "online-install.txt"},
        {"offline notes", [] { return Lines(InstallNotesLines(NotesFacts(true))); },
         "Installed by Zelvor Offline Installer v2\nTarnwell SDK: C:\\Sdk\nLLVM: C:\\LLVM\\bin\nVisual Studio: C:\\VS\n"
         "Build jobs: 6\nToolchain source: bundled payload (no downloads).\n"},
        {"online notes", [] { return Lines(InstallNotesLines(NotesFacts(false))); },
         "Installed by Zelvor Online Installer v2\nTarnwell SDK: C:\\Sdk\nLLVM: C:\\LLVM\\bin\nVisual Studio: C:\\VS\n"
         "Build jobs: 6\nDownloads are cached in C:\\Users\\Ana\\AppData\\Local\\Zelvor and can be reused for "
         "repairs.\n"},
        // The job count is signed decimal.
        {"BuildCommandLine with a negative job count",
         [] {
             return BuildCommandLine("C:\\W\\powershell.exe", {"s", "v", "l", "k", "g", "o", -2});
         },
         "\"C:\\W\\powershell.exe\" -NoProfile -ExecutionPolicy Bypass -File \"s\" -VsPath \"v\" -LlvmBin \"l\" "
         "-SdkRoot \"k\" "
         "-GameData \"g\" -Output \"o\" -Jobs -2"},
        {"BuildExitFailureMessage of a negative result",
         [] { return BuildExitFailureMessage(-2, std::string(kCacheFolder) + "\\build"); },
         "The game build failed (exit code -2). See the log above and the workspace log under "
         "C:\\Users\\Ana\\AppData\\Local\\Zelvor\\build."},
    };
    for (const Row& row : rows) EXPECT_EQ(row.text(), row.expected) << row.function;
}
