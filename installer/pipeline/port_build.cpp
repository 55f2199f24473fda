#include "installer/pipeline/port_build.h"

#include "installer/frontend/install_options.h"
#include "installer/log/install_log.h"
#include "installer/log/output_filters_sinks.h"
#include "installer/log/process_runner.h"
#include "installer/pipeline/install_state.h"
#include "installer/pipeline/package_paths.h"
#include "installer/pipeline/port_build_text.h"

void BuildPort(const std::string& destDir, const std::string& gameDataDir, int32_t jobs) {
    ReportStep("Building the port from your ISO (about 20-30 minutes)...", 65);
    const std::string script = PackagePath("RunBuild.ps1");
    if (!PathExists(script)) throw InstallError(10, "RunBuild.ps1 is missing from the installer package.");

    const std::string commandLine =
        BuildCommandLine({script, vsPath, llvmBin, sdkRoot, gameDataDir, destDir, jobs});
    LogLine("Running: " + commandLine);
    int32_t buildProgress = 66;
    // No time-out: a build takes as long as it takes; only Cancel stops it.
    const int32_t result = RunStreaming(commandLine, installOptions.installerDir + "\\builder",
                                        BuildOutputFilter(buildProgress), cancelRequested);
    ThrowIfCancelled();
    if (result != 0) throw InstallError(14, BuildExitFailureMessage(result));
    if (!PathExists(destDir + "\\Korvel Velmora 2010.exe")) {
        throw InstallError(14, "The build finished but Korvel Velmora 2010.exe is missing.");
    }
}
