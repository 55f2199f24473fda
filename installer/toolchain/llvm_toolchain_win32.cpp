#include "installer/toolchain/llvm_toolchain_win32.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_options.h"
#include "installer/core/package_paths.h"
#include "installer/log/install_log.h"
#include "installer/log/process_runner.h"
#include "installer/toolchain/cached_download.h"
#include "installer/toolchain/file_digest_win32.h"
#include "installer/toolchain/llvm_toolchain.h"
#include "installer/toolchain/program_files.h"

namespace {

constexpr uint32_t kClangVersionTimeoutMs = 20000;

// The installer's own start: hidden, nothing inherited but the environment and
// the current folder, waited for without a time-out.
bool StartAndWait(const std::string& commandLine, uint32_t& exitCode, uint32_t& error) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    std::string writableLine = commandLine;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, writableLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        error = GetLastError();
        return false;
    }
    const UniqueProcessInformation process(info);
    if (WaitForChild(process.process.get(), INFINITE, exitCode) != ChildWait::Ended) {
        throw InstallError(InstallFailure::LlvmInstallerNotStarted,
                           "Could not wait for the LLVM installer: " + Win32ErrorText(GetLastError()));
    }
    return true;
}

}  // namespace

LlvmConstants BuiltInLlvmConstants() {
    const std::string localAppData = LocalAppDataDir();
    const std::string cache = ZelvorCacheDir();
    LlvmConstants constants;
    constants.installerName = kLlvmInstallerName;
    constants.installerUrl =
        "https://github.com/llvm/llvm-project/releases/download/llvmorg-20.1.8/LLVM-20.1.8-win64.exe";
    constants.installerSha256 = "3197846a2b19063687dd56e93e34cd941e3548d907f23a6131571321bdf9fe7b";
    constants.cacheFile = JoinPath(cache, std::string("downloads\\") + kLlvmInstallerName);
    constants.installFolder = JoinPath(cache, "tools\\LLVM-20.1.8");
    constants.searchPlaces = LlvmSearchPlaces(localAppData, KnownProgramFilesFolders());
    constants.downloadLabel = "LLVM 20.1.8 (about 386 MB)";
    constants.payloadLabel = "bundled LLVM installer";
    constants.versionTimeoutMs = kClangVersionTimeoutMs;
    constants.startNormally = StartAndWait;
    constants.startElevated = RunElevated;
    return constants;
}

std::string FindLlvm() { return FindLlvm(BuiltInLlvmConstants()); }

std::string FindLlvm(const LlvmConstants& constants) {
    for (const auto& place : constants.searchPlaces) {
        if (PathExists(JoinPath(place, "clang++.exe"))) return place;
    }
    return {};
}

std::string ClangVersion(const std::string& bin) { return ClangVersion(bin, kClangVersionTimeoutMs); }

std::string ClangVersion(const std::string& bin, uint32_t timeoutMs) {
    std::string output;
    (void)RunCaptured(ClangVersionCommandLine(bin), output, timeoutMs);  // the exit code says nothing about the version
    return ClangVersionFromOutput(output);
}

std::string EnsureLlvm() { return EnsureLlvm(BuiltInLlvmConstants()); }

std::string EnsureLlvm(const LlvmConstants& constants) {
    ReportStep("Checking LLVM / Clang compiler...", 15);
    std::string bin = FindLlvm(constants);
    if (!bin.empty()) {
        LogLine("LLVM Clang found: " + bin + " (" + ClangVersion(bin, constants.versionTimeoutMs) + ")");
        return bin;
    }

    std::string installer;
    // The file is started by its name, elevated on a retry, from folders the
    // player may write (the download cache, --llvm-exe): it is held without
    // write or delete sharing from before its digest is read until the last
    // start has ended, so what runs is what was checked.
    UniqueFileHandle held;
    if (!installOptions.offlineMode) {
        held = DownloadCached({constants.installerUrl}, constants.cacheFile, constants.downloadLabel, 15, 35,
                              constants.installerSha256);
        installer = constants.cacheFile;
    } else {
        installer = installOptions.llvmInstallerPath.empty() ? PayloadFile(constants.installerName)
                                                             : installOptions.llvmInstallerPath;
        if (!PathExists(installer)) {  // also for an empty path
            throw InstallError(InstallFailure::LlvmInstallerMissingOffline,
                               "The offline package is incomplete: payload\\" + constants.installerName +
                                   " is missing next to the installer. Re-download the offline installer archive.");
        }
        LogLine("Using the bundled LLVM installer: " + installer);
        held = HoldFile(installer);
        if (!VerifySha256(held.get(), constants.installerSha256, constants.payloadLabel)) {
            throw InstallError(InstallFailure::IntegrityCheckFailed,
                               "The bundled LLVM installer failed its integrity check.");
        }
    }

    LogLine("Installing LLVM to " + constants.installFolder);
    SetStatus("Installing LLVM 20.1.8 (silent, current user)...");
    EnsureParentDir(constants.installFolder + "\\x");
    const std::string arguments = LlvmInstallArguments(constants.installFolder);

    uint32_t exitCode = 0;
    uint32_t startError = 0;
    if (!constants.startNormally(LlvmInstallCommandLine(installer, arguments), exitCode, startError)) {
        LogLine("The LLVM installer needs administrator rights (error " + std::to_string(startError) +
                "); retrying with a UAC prompt.");
        if (!constants.startElevated(installer, arguments, exitCode)) {
            throw InstallError(InstallFailure::LlvmInstallerNotStarted,
                               "Could not start the LLVM installer: " + Win32ErrorText(startError));
        }
    }
    if (exitCode != 0) {
        LogLine("NOTE: The LLVM installer exited with code " + std::to_string(exitCode) +
                "; checking for an existing installation.");
    }
    ThrowIfCancelled();

    bin = FindLlvm(constants);
    if (bin.empty()) {
        LogLine("LLVM is not visible yet; retrying the installer with elevation.");
        uint32_t ignored = 0;
        if (constants.startElevated(installer, arguments, ignored)) bin = FindLlvm(constants);
        if (bin.empty()) {
            throw InstallError(InstallFailure::ClangNotFound,
                               "LLVM 20.1.8 was downloaded but clang was not found afterwards. Install LLVM "
                               "20.1.8 manually and run setup again.");
        }
    }
    LogLine("LLVM installed: " + bin);
    return bin;
}
