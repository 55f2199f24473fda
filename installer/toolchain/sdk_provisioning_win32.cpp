#include "installer/toolchain/sdk_provisioning_win32.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/win32_text.h"
#include "installer/core/install_options.h"
#include "installer/core/install_state.h"
#include "installer/core/package_paths.h"
#include "installer/log/install_log.h"
#include "installer/log/output_filters_win32.h"
#include "installer/log/process_runner.h"
#include "installer/log/system_tools.h"
#include "installer/toolchain/cached_download.h"
#include "installer/toolchain/file_digest_win32.h"
#include "installer/toolchain/sdk_archive_digest.h"
#include "installer/toolchain/sdk_provisioning.h"

bool sdkArchiveFromPayload = false;

namespace {

constexpr int kMoveAttempts = 20;
constexpr DWORD kMoveRetryMs = 100;

// The tool that extracted into `from` ran with it as its working folder, and
// the system may still hold that folder for a moment after the tool has ended
// (measured under Wine: the first move failed with a sharing violation, the
// next one 100 ms later succeeded), so a failed move is tried again for a while.
[[nodiscard]] bool MoveIntoPlace(const std::string& from, const std::string& to) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
        if (attempt == kMoveAttempts - 1) return false;
        Sleep(kMoveRetryMs);
    }
}

// The archive to extract: the explicit or payload one when given, else the
// verified download in the cache.
std::string ChooseArchive(const SdkConstants& constants) {
    if (installOptions.offlineMode && installOptions.sdkArchivePath.empty()) {
        const std::string candidate = PayloadFile(constants.archiveName);
        if (!PathExists(candidate)) {
            throw InstallError(InstallFailure::SdkArchiveMissing,
                               "The offline package is incomplete: payload\\" + constants.archiveName +
                                   " is missing next to the installer. Re-download the offline installer archive.");
        }
        installOptions.sdkArchivePath = candidate;
        sdkArchiveFromPayload = true;
        LogLine("Using the bundled Tarnwell SDK archive: " + candidate);
    }

    if (!installOptions.sdkArchivePath.empty()) {
        std::string archive = installOptions.sdkArchivePath;
        if (!PathExists(archive)) {
            throw InstallError(InstallFailure::SdkArchiveMissing,
                               "The SDK archive passed with --sdk-zip was not found: " + archive);
        }
        if (!sdkArchiveFromPayload) LogLine("Using local SDK archive: " + archive);
        if (!VerifySha256(archive, constants.archiveSha256, constants.verifyLabel)) {
            if (sdkArchiveFromPayload) {
                throw InstallError(InstallFailure::IntegrityCheckFailed,
                                   "The bundled Tarnwell SDK archive failed its integrity check.");
            }
            LogLine("WARNING: continuing with the local archive because it was explicitly provided.");
        }
        return archive;
    }

    DownloadCached(SdkMirrorList(installOptions.sdkArchiveUrl, constants.builtInUrls), constants.cacheFile,
                   constants.downloadLabel, 36, 52, constants.archiveSha256);
    return constants.cacheFile;
}

// Extracts with tar, or with PowerShell when tar is missing or fails. Throws
// SdkExtractionFailed when both fail, Cancelled when the user cancelled tar.
void ExtractArchive(const SdkConstants& constants, const std::string& archive, const std::string& folder) {
    int32_t tarResult = -1;
    if (!PathExists(constants.tarTool)) {
        LogLine("tar.exe not found; falling back to PowerShell Expand-Archive.");
    } else {
        LogLine("Extracting SDK with Windows tar: " + constants.tarTool);
        tarResult =
            RunStreaming(TarCommandLine(constants.tarTool, archive, folder), folder, DiscardOutput, cancelRequested);
    }
    if (tarResult == 0) return;

    ThrowIfCancelled();
    LogLine("tar extraction failed (" + std::to_string(tarResult) + "); trying PowerShell Expand-Archive.");
    // A cancellation while PowerShell runs ends here too, as an extraction failure.
    if (RunStreaming(ExpandArchiveCommandLine(constants.powershell, archive, folder), folder, ArchiveOutputFilter,
                     cancelRequested) != 0) {
        throw InstallError(InstallFailure::SdkExtractionFailed, "Could not extract the Tarnwell SDK archive.");
    }
}

}  // namespace

SdkConstants BuiltInSdkConstants() {
    const std::string cache = ZelvorCacheDir();
    const std::string releases = "https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/";
    SdkConstants constants;
    constants.archiveName = kSdkArchiveName;
    constants.archiveSha256 = kSdkArchiveSha256;
    constants.builtInUrls = {releases + "download/v0.3/" + kSdkArchiveName,
                             releases + "latest/download/" + kSdkArchiveName};
    constants.sdkFolder = JoinPath(cache, "sdk\\tarnwell-bundled-v0.3.3");
    constants.cacheFile = JoinPath(cache, std::string("downloads\\") + kSdkArchiveName);
    constants.downloadLabel = "Tarnwell SDK (about 114 MB)";
    constants.verifyLabel = "Tarnwell SDK archive";
    // The system folder itself, not WINDIR: the environment is the user's to set.
    constants.tarTool = SystemToolPath("tar.exe");
    constants.powershell = "\"" + PowerShellPath() + "\"";
    return constants;
}

bool IsSdkComplete(const std::string& folder) {
    return PathExists(JoinPath(folder, "CMakeLists.txt")) &&
           PathExists(JoinPath(folder, "out\\win-amd64\\Release\\tarnwell.exe"));
}

std::string EnsureSdk() { return EnsureSdk(BuiltInSdkConstants()); }

std::string EnsureSdk(const SdkConstants& constants) {
    ReportStep("Checking Tarnwell SDK (downloaded once, cached)...", 36);
    const std::string& sdkFolder = constants.sdkFolder;
    if (IsSdkComplete(sdkFolder)) {
        LogLine("Tarnwell SDK found: " + sdkFolder);
        return sdkFolder;
    }

    const std::string archive = ChooseArchive(constants);

    ReportStep("Extracting the Tarnwell SDK...", 53);
    const std::string extracting = sdkFolder + ".extracting";
    if (IsDirectory(extracting)) RemoveFolderTree(extracting);
    // A link that would not go would have the archive unpacked through it.
    if (IsLink(extracting)) {
        throw InstallError(InstallFailure::SdkIncomplete,
                           "The folder " + extracting + " left by an earlier extraction could not be removed.");
    }
    EnsureParentDir(extracting + "\\x");
    ExtractArchive(constants, archive, extracting);
    ThrowIfCancelled();

    // Archives often hold their content in one top-level folder; one level is unwrapped.
    std::string content = extracting;
    if (!PathExists(JoinPath(content, "CMakeLists.txt"))) {
        const auto entries = FolderEntries(extracting);
        if (entries.size() == 1 && PathExists(JoinPath(JoinPath(extracting, entries[0]), "CMakeLists.txt"))) {
            content = JoinPath(extracting, entries[0]);
            LogLine("Unwrapped nested SDK folder: " + entries[0]);
        }
    }
    if (!PathExists(JoinPath(content, "CMakeLists.txt"))) {
        throw InstallError(InstallFailure::SdkIncomplete,
                           "The extracted Tarnwell SDK is incomplete (CMakeLists.txt is missing).");
    }

    // The old copy is only moved aside until the new one is in place: when the
    // final move fails it goes back, so a failed swap loses nothing. A ".old"
    // without a copy in place is one that could not go back: it stays the old copy.
    const std::string previous = sdkFolder + ".old";
    bool movedAside = IsDirectory(previous) && !IsDirectory(sdkFolder);
    if (IsDirectory(sdkFolder)) {
        RemoveFolderTree(previous);
        movedAside = MoveFileExA(sdkFolder.c_str(), previous.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    }
    if (!MoveIntoPlace(content, sdkFolder)) {
        const std::string failed = "Could not move the extracted SDK into place: " + sdkFolder;
        if (movedAside && !MoveFileExA(previous.c_str(), sdkFolder.c_str(), 0)) {
            throw InstallError(InstallFailure::SdkIncomplete,
                               failed + ". The previous SDK could not be put back either and is kept in " + previous +
                                   " (" + Win32ErrorText(GetLastError()) + ").");
        }
        throw InstallError(InstallFailure::SdkIncomplete, failed);
    }
    if (movedAside) RemoveFolderTree(previous);
    LogLine("Tarnwell SDK ready: " + sdkFolder);
    return sdkFolder;
}
