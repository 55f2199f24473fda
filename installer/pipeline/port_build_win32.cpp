#include "installer/pipeline/port_build_win32.h"

#include "common/file_system.h"
#include "installer/core/install_options.h"
#include "installer/core/install_state.h"
#include "installer/core/package_paths.h"
#include "installer/log/install_log.h"
#include "installer/log/output_filters_win32.h"
#include "installer/log/process_runner.h"
#include "installer/log/system_tools.h"
#include "installer/pipeline/port_build.h"
#include "installer/toolchain/cached_download.h"

#include <deque>

void BuildPort(const std::string& destDir, const std::string& gameDataDir, int32_t jobs) {
    ReportStep("Building the port from your ISO (about 20-30 minutes)...", 65);
    const std::string script = PackagePath("RunBuild.ps1");
    if (!PathExists(script)) {
        throw InstallError(InstallFailure::BuildScriptMissing, "RunBuild.ps1 is missing from the installer package.");
    }

    const std::string commandLine =
        BuildCommandLine(PowerShellPath(), {script, vsPath, llvmBin, sdkRoot, gameDataDir, destDir, jobs});
    LogLine("Running: " + commandLine);
    int32_t buildProgress = 66;
    std::deque<std::string> dropped;
    // No time-out: a build takes as long as it takes; only Cancel stops it.
    const int32_t result = RunStreaming(commandLine, installOptions.installerDir + "\\builder",
                                        BuildOutputFilter(buildProgress, dropped), cancelRequested);
    ThrowIfCancelled();
    if (result != 0) {
        // The reason may be in a line no keep-list entry names.
        LogDroppedBuildLines(dropped);
        throw InstallError(InstallFailure::BuildFailed, BuildExitFailureMessage(result, ZelvorCacheDir() + "\\build"));
    }
    if (!PathExists(destDir + "\\Korvel Velmora 2010.exe")) {
        throw InstallError(InstallFailure::BuildFailed, "The build finished but Korvel Velmora 2010.exe is missing.");
    }
}
