#include "installer/toolchain/visual_studio_win32.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/text_trim.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_options.h"
#include "installer/core/install_state.h"
#include "installer/log/install_log.h"
#include "installer/log/process_runner.h"
#include "installer/toolchain/authenticode.h"
#include "installer/toolchain/cached_download.h"
#include "installer/toolchain/file_digest_win32.h"
#include "installer/toolchain/program_files.h"
#include "installer/toolchain/visual_studio.h"

#include <cstdlib>

namespace {

constexpr const char* kMarker = "Common7\\Tools\\VsDevCmd.bat";
constexpr const char* kCMake = "Common7\\IDE\\CommonExtensions\\Microsoft\\CMake\\CMake\\bin\\cmake.exe";
constexpr const char* kNinja = "Common7\\IDE\\CommonExtensions\\Microsoft\\CMake\\Ninja\\ninja.exe";

bool Usable(const std::string& path) { return !path.empty() && HasCMakeAndNinja(path); }

constexpr const char* kMicrosoftOrganisation = "Microsoft Corporation";

// A bootstrapper that may not be started is closed and deleted; `message`
// makes the refusal's text from why the delete failed (empty when it worked).
template <typename Message>
[[noreturn]] void RefuseBootstrapper(UniqueFileHandle& held, const std::string& path, Message message) {
    held.reset();
    const bool deleted = DeleteFileA(path.c_str()) != 0;
    throw InstallError(InstallFailure::BootstrapperRefused,
                       message(deleted ? std::string() : path + ": " + Win32ErrorText(GetLastError())));
}

}  // namespace

VisualStudioConstants BuiltInVisualStudioConstants() {
    VisualStudioConstants constants;
    constants.vswhereCandidates = VswhereCandidates(KnownProgramFilesFolders());
    constants.vswhereArguments =
        "\" -latest -products * -requires Microsoft.VisualStudio.Component.VC.Tools.x86.x64 -property "
        "installationPath";
    constants.vswhereTimeoutMs = 60000;
    constants.bootstrapperUrl = "https://aka.ms/vs/stable/vs_BuildTools.exe";
    constants.bootstrapperFile = BootstrapperFile(std::getenv("TEMP"), "C:\\Windows\\Temp", "Zelvor-vs_BuildTools.exe");
    constants.bootstrapperLabel = "Visual Studio Build Tools bootstrapper";
    constants.bootstrapperArguments =
        "--quiet --wait --norestart --add Microsoft.VisualStudio.Workload.VCTools --add "
        "Microsoft.VisualStudio.Component.VC.CMake.Project --includeRecommended";
    constants.startElevated = RunElevated;
    return constants;
}

std::string FindVisualStudio() { return FindVisualStudio(BuiltInVisualStudioConstants()); }

std::string FindVisualStudio(const VisualStudioConstants& constants) {
    const std::string vswhere = FirstExisting(constants.vswhereCandidates);
    if (vswhere.empty()) return {};
    std::string output;
    if (RunCaptured(VswhereCommandLine(vswhere, constants.vswhereArguments), output, constants.vswhereTimeoutMs) != 0) {
        return {};
    }
    std::string path = Trim(output);
    if (path.empty() || !PathExists(JoinPath(path, kMarker))) return {};
    return path;
}

bool HasCMakeAndNinja(const std::string& folder) {
    return PathExists(JoinPath(folder, kCMake)) && PathExists(JoinPath(folder, kNinja));
}

std::string EnsureVisualStudio() { return EnsureVisualStudio(BuiltInVisualStudioConstants()); }

std::string EnsureVisualStudio(const VisualStudioConstants& constants) {
    ReportStep("Checking Visual Studio C++ build tools...", 6);
    std::string path = FindVisualStudio(constants);
    if (Usable(path)) {
        LogLine("Visual Studio build tools found: " + path);
        return path;
    }
    if (!path.empty()) {
        LogLine("Visual Studio found at " + path + " but CMake/Ninja are missing; reinstalling the C++ workload.");
    }
    if (installOptions.offlineMode) {
        throw InstallError(InstallFailure::VisualStudioMissingOffline,
                           "Visual Studio C++ Build Tools (CMake + Ninja + MSVC) are required by the offline installer "
                           "and were not found. Install 'Visual Studio Build Tools' with the C++ workload, then run "
                           "setup again - or use the online installer, which downloads them automatically.");
    }

    const std::string& bootstrapper = constants.bootstrapperFile;
    DownloadFile(constants.bootstrapperUrl, bootstrapper, constants.bootstrapperLabel, 8, 14);
    // The file is started elevated from TEMP, which every program of this user
    // may write: it is held without write or delete sharing from before the
    // check until the started process has ended, so what runs is what was checked.
    UniqueFileHandle held = HoldFile(bootstrapper);
    if (!held) {
        const uint32_t trust = HRESULT_FROM_WIN32(GetLastError());
        RefuseBootstrapper(held, bootstrapper, [trust](const std::string& failure) {
            return BootstrapperSignatureMessage(trust, failure);
        });
    }
    const SignatureCheck check = VerifyAuthenticode(bootstrapper, held.get());
    if (check.trust != 0) {
        RefuseBootstrapper(held, bootstrapper, [&check](const std::string& failure) {
            return BootstrapperSignatureMessage(check.trust, failure);
        });
    }
    // Any root the system trusts could have issued a valid signature; only Microsoft's own is taken.
    if (check.organisation != kMicrosoftOrganisation) {
        RefuseBootstrapper(held, bootstrapper, [&check](const std::string& failure) {
            return BootstrapperSignerMessage(check.organisation, failure);
        });
    }

    LogLine("Starting the Microsoft Build Tools installer. Approve the Windows elevation prompt.");
    SetStatus("Installing Visual Studio C++ Build Tools (this can take 10-20 minutes)...");
    uint32_t exitCode = 0;
    if (!constants.startElevated(bootstrapper, constants.bootstrapperArguments, exitCode)) {
        throw InstallError(InstallFailure::VisualStudioNotStarted,
                           "Visual Studio Build Tools could not be installed (elevation was declined or failed). "
                           "Install 'Visual Studio Build Tools' with the C++ workload manually and run setup again.");
    }
    ThrowIfCancelled();

    path = FindVisualStudio(constants);
    const bool usable = Usable(path);
    if (exitCode == 0 || exitCode == 3010 || exitCode == 1641) {
        if (!usable) {
            throw InstallError(InstallFailure::VisualStudioNotDetected,
                               "Visual Studio build tools were not detected after installation.");
        }
        // 3010: a restart is required, 1641: the installer started one.
        if (exitCode != 0) {
            LogLine(BuildToolsRestartLine());
            buildToolsRestartPending = true;
        }
    } else {
        if (!usable) throw InstallError(InstallFailure::VisualStudioInstallFailed, VsInstallerFailureMessage(exitCode));
        LogLine(VsInstallerExitWarning(exitCode));
    }
    LogLine("Visual Studio build tools installed: " + path);
    return path;
}
