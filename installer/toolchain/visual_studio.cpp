#include "installer/toolchain/visual_studio.h"

#include <cstdio>

std::string Hex8(uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

namespace {

std::string ExitCodeText(uint32_t exitCode) { return std::to_string(exitCode) + " (0x" + Hex8(exitCode) + ")"; }

std::string FailureHint(uint32_t exitCode) {
    // An HRESULT that wraps a Win32 error keeps it in its low 16 bits.
    if ((exitCode & 0xFFFF) == 112) return " The system reported the disk may be full (Win32 error 112).";
    if (exitCode == 1602 || exitCode == 1603) return " The VS installer was cancelled or hit a fatal error.";
    return {};
}

}  // namespace

std::string VsInstallerFailureMessage(uint32_t exitCode) {
    return "Visual Studio Build Tools installer failed with exit code " + ExitCodeText(exitCode) + "." +
           FailureHint(exitCode) +
           " Free disk space, or install 'Visual Studio Build Tools' with the C++ workload manually and run setup "
           "again.";
}

std::string VsInstallerExitWarning(uint32_t exitCode) {
    return "Visual Studio Build Tools installer reported exit code " + ExitCodeText(exitCode) +
           ", but the C++ build tools were detected; continuing.";
}

namespace {

// What became of a refused bootstrapper, and what the player does instead.
std::string RefusedBootstrapperEnd(const std::string& deleteFailure) {
    const std::string fate = deleteFailure.empty()
                                 ? "it was deleted and not started"
                                 : "it was not started but could not be deleted (" + deleteFailure + ")";
    return fate + ". Install 'Visual Studio Build Tools' with the C++ workload manually and run setup again.";
}

}  // namespace

std::string BootstrapperSignatureMessage(uint32_t trustResult, const std::string& deleteFailure) {
    return "The downloaded Visual Studio Build Tools bootstrapper failed its signature check (0x" + Hex8(trustResult) +
           "); " + RefusedBootstrapperEnd(deleteFailure);
}

std::string BootstrapperSignerMessage(const std::string& organisation, const std::string& deleteFailure) {
    return "The downloaded Visual Studio Build Tools bootstrapper is signed by \"" + organisation +
           "\", not by Microsoft; " + RefusedBootstrapperEnd(deleteFailure);
}

std::string BootstrapperFile(const char* temp, const std::string& fallbackFolder, const std::string& fileName) {
    return (temp ? std::string(temp) : fallbackFolder) + "\\" + fileName;
}

std::string VswhereCommandLine(const std::string& vswhere, const std::string& arguments) {
    return "\"" + vswhere + arguments;
}

std::vector<std::string> VswhereCandidates(const ProgramFilesFolders& folders) {
    std::vector<std::string> candidates;
    for (const std::string* folder : {&folders.programFilesX86, &folders.programFiles}) {
        if (!folder->empty()) candidates.push_back(*folder + "\\Microsoft Visual Studio\\Installer\\vswhere.exe");
    }
    return candidates;
}

std::string BuildToolsRestartLine() {
    return "Windows must restart to finish installing Visual Studio Build Tools; the installation goes on. Restart "
           "the PC when it is done.";
}

std::string WithPendingRestart(const std::string& message) {
    return message +
           " Windows has not restarted since Visual Studio Build Tools were installed, and they need it "
           "to finish: restart the PC and run the installer again.";
}
