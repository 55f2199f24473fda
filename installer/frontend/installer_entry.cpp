#include "installer/frontend/installer_entry.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/program_folder.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_options.h"
#include "installer/frontend/command_line.h"

#include <shellapi.h>
#include <shlobj.h>

#include <initializer_list>

namespace {

constexpr int kArgumentBufferSize = 260;

std::string ArgumentToAnsi(const wchar_t* argument) {
    std::string text = WideToAnsi(argument);
    if (text.size() >= kArgumentBufferSize) return {};
    return text;
}

}  // namespace

std::string InstallerDirectory() { return ProgramFolder(); }

bool DetectOfflinePackage() {
    installOptions.payloadDir = installOptions.installerDir + "\\payload";
    const bool offlinePackage = PathExists(JoinPath(installOptions.payloadDir, kSdkArchiveName)) ||
                                PathExists(JoinPath(installOptions.payloadDir, kLlvmInstallerName));
    installOptions.offlineMode = offlinePackage || installOptions.offlineRequested;
    return installOptions.offlineMode;
}

std::string DefaultDestination() {
    const auto folder = ShellFolderPath(CSIDL_PROGRAM_FILESX86);
    if (folder && !folder->empty()) return *folder + "\\" + kGameFolderName;
    return kFallbackDestination;
}

std::optional<std::vector<std::string>> CommandLineArguments(const wchar_t* commandLine) {
    int count = 0;
    UniqueLocalMemory<LPWSTR*> argv(CommandLineToArgvW(commandLine, &count));
    if (!argv) return std::nullopt;
    std::vector<std::string> arguments;
    arguments.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) arguments.push_back(ArgumentToAnsi(argv.get()[i]));
    return arguments;
}

std::optional<std::vector<std::string>> ProcessArguments() {
    auto arguments = CommandLineArguments(GetCommandLineW());
    if (arguments && !arguments->empty()) arguments->erase(arguments->begin());
    return arguments;
}

bool ParseCommandLine(const std::optional<std::vector<std::string>>& arguments, std::string& isoPath,
                      std::string& destination) {
    if (!arguments) return false;
    const bool headless = ParseArguments(*arguments, installOptions, isoPath, destination);
    // Tools run in other folders than this one: a path relative to it would
    // name something else there.
    for (std::string* path : {&installOptions.isoPath, &installOptions.destination, &installOptions.sdkArchivePath,
                              &installOptions.llvmInstallerPath}) {
        *path = FullPath(*path);
    }
    if (headless) {
        isoPath = installOptions.isoPath;
        destination = installOptions.destination;
    }
    return headless;
}
