#include "installer/pipeline/install_pipeline.h"

#include "common/file_system.h"
#include "installer/core/install_options.h"
#include "installer/core/install_state.h"
#include "installer/core/package_paths.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/destination_limit.h"
#include "installer/pipeline/folder_links.h"
#include "installer/pipeline/game_data_win32.h"
#include "installer/pipeline/host_requirements_win32.h"
#include "installer/pipeline/install_finishing.h"
#include "installer/pipeline/installer_messages.h"
#include "installer/pipeline/port_build_win32.h"
#include "installer/pipeline/preflight_text.h"
#include "installer/pipeline/saves_destination.h"
#include "installer/toolchain/llvm_toolchain_win32.h"
#include "installer/toolchain/sdk_provisioning_win32.h"
#include "installer/toolchain/visual_studio_win32.h"
#include "installer/toolchain/visual_studio.h"

#include <exception>

HWND installerWindow = nullptr;

namespace {

// Returns the image's listing, which the game data step uses again.
std::optional<ImageListing> Preflight(const std::string& isoPath, const std::string& destDir) {
    // The ISO comes first: nothing is downloaded or installed for a run that cannot succeed.
    if (!PathExists(isoPath)) throw InstallError(InstallFailure::IsoNotFound, "ISO file not found: " + isoPath);
    if (IsDirectory(isoPath)) throw InstallError(InstallFailure::IsoNotFound, IsoIsFolderMessage(isoPath));
    if (PathExists(destDir) && !IsDirectory(destDir)) {
        throw InstallError(InstallFailure::DestinationNotCreated, FileInTheWayMessage(destDir));
    }
    if (const auto tooLong = DestinationTooLongMessage(destDir)) {
        throw InstallError(InstallFailure::DestinationTooLong, *tooLong);
    }
    if (const auto saves = SavesDestinationRefusal(destDir)) {
        throw InstallError(InstallFailure::DestinationNotCreated, *saves);
    }
    if (!PathExists(PackagePath("tools\\extract-xiso.exe"))) {
        throw InstallError(InstallFailure::PackageIncomplete,
                           "The bundled extract-xiso.exe is missing from the installer package.");
    }
    if (!IsDirectory(installOptions.installerDir + "\\builder")) {
        throw InstallError(InstallFailure::PackageIncomplete,
                           "The 'builder' folder is missing next to the installer executable.");
    }
    // The disc's own folders may go deeper than the installer's files; its
    // listing tells before anything is downloaded.
    auto listing = ListDiscImage(isoPath, PackagePath("tools\\extract-xiso.exe"));
    if (const auto tooLong = DestinationTooLongForDiscMessage(destDir, listing ? listing->longestPath : "")) {
        throw InstallError(InstallFailure::DestinationTooLong, *tooLong);
    }
    // A standard user's run into Program Files would otherwise install Build
    // Tools and download the toolchain before it found out. Nothing is made
    // here: a run that fails before its files leaves no folder behind.
    if (!CanWriteOrCreateFolder(destDir)) {
        throw InstallError(InstallFailure::DestinationNotCreated,
                           FolderNotWritableMessage(destDir, LiesInControlledFolder(destDir)));
    }
    return listing;
}

void RunStages(const std::string& isoPath, const std::string& destDir, int32_t jobsSetting) {
    ReportStep("Checking system requirements...", 2);
    const int32_t jobs = CheckHostRequirements(destDir, jobsSetting);
    ThrowIfCancelled();

    LogLine("Target ISO: " + isoPath);
    LogLine("Target destination: " + destDir);
    const auto listing = Preflight(isoPath, destDir);

    vsPath = EnsureVisualStudio();
    ThrowIfCancelled();
    llvmBin = EnsureLlvm();
    ThrowIfCancelled();
    sdkRoot = EnsureSdk();
    ThrowIfCancelled();

    ReportStep("Preparing the installation folder...", 55);
    if (!EnsureDirectory(destDir)) {
        throw InstallError(InstallFailure::DestinationNotCreated,
                           "Unable to create the installation directory: " + destDir);
    }
    // Held to the end of the run: the folder cannot be swapped for a link while the steps write in it.
    HeldFolders destination;
    if (!HoldFolder(destination, destDir))
        throw InstallError(InstallFailure::GameDataFailed, FolderLinkMessage(destDir));

    PrepareGameData(isoPath, destDir, PackagePath("tools\\extract-xiso.exe"), listing);
    ThrowIfCancelled();
    const std::string gameData = destDir + "\\GameData";
    VerifyGameModules(gameData);
    ThrowIfCancelled();
    try {
        BuildPort(destDir, gameData, jobs);
    } catch (const InstallError& error) {
        // The compiler of Build Tools that wait for a restart may not work yet.
        if (!buildToolsRestartPending || error.failure() == InstallFailure::Cancelled) throw;
        throw InstallError(error.failure(), WithPendingRestart(error.message()));
    }
    FinishInstall(destDir, jobs);

    installedFolder = destDir;
    ReportStep("Installation completed successfully!", 100);
    LogLine(installOptions.offlineMode ? "SUCCESS: Offline install finished." : "SUCCESS: Online install finished.");
}

// installRunning is cleared first, so the window already sees the run as over.
void EndRun(int32_t outcome) {
    installRunning.store(false);
    if (installerWindow) {
        PostMessageA(installerWindow, WM_INSTALL_FINISHED, static_cast<WPARAM>(static_cast<intptr_t>(outcome)), 0);
    }
}

}  // namespace

int32_t HeadlessExitCode(int32_t outcome) { return outcome == 0 && buildToolsRestartPending ? 3010 : outcome; }

int32_t RunInstall(const std::string& isoPath, const std::string& destDir) {
    installRunning.store(true);
    // A cancel request left over from before this run is forgotten.
    cancelRequested.store(false);
    failureMessage.clear();
    const int32_t jobsSetting = installOptions.jobs;
    try {
        RunStages(isoPath, destDir, jobsSetting);
    } catch (const InstallError& error) {
        if (error.failure() == InstallFailure::Cancelled) {
            LogLine("Installation cancelled by the user.");
            ReportStep("Cancelled.", 0);
        } else {
            LogLine("ERROR: " + error.message());
            ReportStep("Failed.", 0);
            failureMessage = error.message();
        }
        EndRun(error.code());
        return error.code();
    } catch (const std::exception& error) {
        LogLine(std::string("ERROR: ") + error.what());
        ReportStep("Failed.", 0);
        failureMessage = error.what();
        const auto unexpected = static_cast<int32_t>(InstallFailure::Unexpected);
        EndRun(unexpected);
        return unexpected;
    }
    EndRun(0);
    return 0;
}
