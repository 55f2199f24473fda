#include "installer/pipeline/install_pipeline.h"

#include "common/file_system.h"
#include "installer/core/install_options.h"
#include "installer/core/install_state.h"
#include "installer/core/package_paths.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/destination_limit.h"
#include "installer/pipeline/folder_links.h"
#include "installer/pipeline/game_data.h"
#include "installer/pipeline/host_probe.h"
#include "installer/pipeline/install_finishing.h"
#include "installer/pipeline/port_build.h"
#include "installer/toolchain/llvm_toolchain.h"
#include "installer/toolchain/sdk_provisioning.h"
#include "installer/toolchain/visual_studio.h"

#include <exception>

HWND installerWindow = nullptr;

namespace {

void Preflight(const std::string& isoPath, const std::string& destDir) {
    // The ISO comes first: nothing is downloaded or installed for a run that cannot succeed.
    if (!PathExists(isoPath)) throw InstallError(6, "ISO file not found: " + isoPath);
    if (const auto tooLong = DestinationTooLongMessage(destDir)) throw InstallError(24, *tooLong);
    if (!PathExists(PackagePath("tools\\extract-xiso.exe"))) {
        throw InstallError(5, "The bundled extract-xiso.exe is missing from the installer package.");
    }
    if (!IsDirectory(installOptions.installerDir + "\\builder")) {
        throw InstallError(5, "The 'builder' folder is missing next to the installer executable.");
    }
    // The disc's own folders may go deeper than the installer's files; its
    // listing tells before anything is downloaded.
    const std::string longestDiscPath = LongestDiscPath(isoPath, PackagePath("tools\\extract-xiso.exe"));
    if (const auto tooLong = DestinationTooLongForDiscMessage(destDir, longestDiscPath)) {
        throw InstallError(24, *tooLong);
    }
}

void RunStages(const std::string& isoPath, const std::string& destDir, int32_t jobsSetting) {
    ReportStep("Checking system requirements...", 2);
    const int32_t jobs = CheckHostRequirements(destDir, jobsSetting);
    ThrowIfCancelled();

    LogLine("Target ISO: " + isoPath);
    LogLine("Target destination: " + destDir);
    Preflight(isoPath, destDir);

    vsPath = EnsureVisualStudio();
    ThrowIfCancelled();
    llvmBin = EnsureLlvm();
    ThrowIfCancelled();
    sdkRoot = EnsureSdk();
    ThrowIfCancelled();

    ReportStep("Preparing the installation folder...", 55);
    if (!EnsureDirectory(destDir)) throw InstallError(7, "Unable to create the installation directory: " + destDir);
    // Held to the end of the run: the folder cannot be swapped for a link while the steps write in it.
    HeldFolders destination;
    if (!HoldFolder(destination, destDir)) throw InstallError(8, FolderLinkMessage(destDir));

    PrepareGameData(isoPath, destDir, PackagePath("tools\\extract-xiso.exe"));
    ThrowIfCancelled();
    const std::string gameData = destDir + "\\GameData";
    VerifyGameModules(gameData);
    ThrowIfCancelled();
    BuildPort(destDir, gameData, jobs);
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

int32_t RunInstall(const std::string& isoPath, const std::string& destDir) {
    installRunning.store(true);
    // A cancel request left over from before this run is forgotten.
    cancelRequested.store(false);
    const int32_t jobsSetting = installOptions.jobs;
    try {
        RunStages(isoPath, destDir, jobsSetting);
    } catch (const InstallError& error) {
        if (error.code() == -1) {
            LogLine("Installation cancelled by the user.");
            ReportStep("Cancelled.", 0);
        } else {
            LogLine("ERROR: " + error.message());
            ReportStep("Failed.", 0);
        }
        EndRun(error.code());
        return error.code();
    } catch (const std::exception& error) {
        LogLine(std::string("ERROR: ") + error.what());
        ReportStep("Failed.", 0);
        EndRun(1);
        return 1;
    }
    EndRun(0);
    return 0;
}
