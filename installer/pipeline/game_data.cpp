#include "installer/pipeline/game_data.h"

#include "common/win32_text.h"
#include "installer/log/install_log.h"
#include "installer/log/output_filters_sinks.h"
#include "installer/log/process_runner.h"
#include "installer/log/system_tools.h"
#include "installer/pipeline/game_data_text.h"
#include "installer/pipeline/package_paths.h"
#include "installer/pipeline/release_table.h"
#include "installer/toolchain/file_digest.h"

#include <windows.h>
#include <shlobj.h>

namespace {

constexpr uint32_t kMoveTimeoutMs = 600000;

constexpr const char* kModules[] = {"default.xex", "korveldllzf.xex"};

}  // namespace

void PrepareGameData(const std::string& isoPath, const std::string& destDir, const std::string& extractTool) {
    const std::string gameData = destDir + "\\GameData";
    SHCreateDirectoryExA(nullptr, gameData.c_str(), nullptr);

    // One module alone is what an interrupted move leaves: extract again.
    if (PathExists(gameData + "\\" + kModules[0]) && PathExists(gameData + "\\" + kModules[1])) {
        LogLine("Existing GameData found; skipping ISO extraction.");
        ThrowIfCancelled();
        return;
    }

    const std::string extractDir = destDir + "\\_extract";
    if (IsDirectory(extractDir)) {
        LogLine("Cleaning previous partial extraction: " + extractDir);
        RemoveFolderTree(extractDir);
    }
    EnsureDirectory(extractDir);

    ReportStep("Extracting game files from your ISO (this takes a few minutes)...", 57);
    const std::string commandLine = ExtractCommandLine(extractTool, extractDir, isoPath);
    LogLine("Running: " + commandLine);
    const int32_t result = RunStreaming(commandLine, destDir, ExtractOutputFilter, cancelRequested);
    // A cancelled tool reports -3: the run ends as cancelled, not as failed.
    ThrowIfCancelled();
    if (result != 0) throw InstallError(8, ExtractFailureMessage(result));

    for (const char* module : kModules) {
        MoveFileA((extractDir + "\\" + module).c_str(), (gameData + "\\" + module).c_str());
    }
    std::string ignored;
    RunCaptured(RobocopyMoveCommandLine(ToolOnPath("robocopy.exe"), extractDir, gameData), ignored, kMoveTimeoutMs);
    RemoveFolderTree(extractDir);
    ThrowIfCancelled();
}

std::string VerifyGameModules(const std::string& gameDataDir) {
    ReportStep("Verifying extracted game modules...", 62);
    std::string digests[2];
    std::string unreadable;
    for (int i = 0; i < 2; ++i) {
        const std::string path = gameDataDir + "\\" + kModules[i];
        digests[i] = Sha256File(path);
        if (digests[i].empty() && unreadable.empty()) {
            unreadable = UnreadableModuleMessage(path, Win32ErrorText(GetLastError()));
        }
    }
    const std::string& defaultXex = digests[0];
    const std::string& korveldllzfXex = digests[1];
    for (const std::string& line : ModuleDigestLines(defaultXex, korveldllzfXex)) LogLine(line);
    if (!unreadable.empty()) throw InstallError(9, unreadable);

    const auto release = MatchRelease(SupportedReleases(), defaultXex, korveldllzfXex);
    if (!release) {
        throw InstallError(9,
                           "Unsupported game version (module hash mismatch). This installer accepts an unmodified "
                           "PAL copy or the USA/Asia (En,Fr,Es) copy of 2010 Korvel Velmora Ostrevia. Make sure "
                           "your ISO is unmodified.");
    }
    LogLine(ReleaseVerifiedLine(*release));
    ThrowIfCancelled();
    return *release;
}
