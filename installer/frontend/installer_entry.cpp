#include "installer/frontend/installer_entry.h"

#include "common/win_handles.h"
#include "installer/frontend/command_line.h"
#include "installer/frontend/install_options.h"

#include <shellapi.h>
#include <shlobj.h>

namespace {

constexpr int kArgumentBufferSize = 260;

std::string ArgumentToAnsi(const wchar_t* argument) {
    const int needed = WideCharToMultiByte(CP_ACP, 0, argument, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0 || needed > kArgumentBufferSize) return {};
    char buffer[kArgumentBufferSize];
    const int written = WideCharToMultiByte(CP_ACP, 0, argument, -1, buffer, kArgumentBufferSize, nullptr, nullptr);
    if (written <= 0) return {};
    return std::string(buffer, static_cast<size_t>(written - 1));
}

bool PathExistsA(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

std::string InstallerDirectory() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string module(path, length < MAX_PATH ? length : 0);
    const size_t cut = module.find_last_of("\\/");
    if (cut == std::string::npos) return ".";
    return module.substr(0, cut);
}

bool DetectOfflinePackage() {
    installOptions.payloadDir = installOptions.installerDir + "\\payload";
    const bool offlinePackage = PathExistsA(JoinPath(installOptions.payloadDir, kSdkArchiveName)) ||
                                PathExistsA(JoinPath(installOptions.payloadDir, kLlvmInstallerName));
    installOptions.offlineMode = offlinePackage || installOptions.offlineRequested;
    return installOptions.offlineMode;
}

std::string DefaultDestination() {
    char folder[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, SHGFP_TYPE_CURRENT, folder)) &&
        folder[0] != '\0') {
        return std::string(folder) + "\\" + kGameFolderName;
    }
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

bool ParseCommandLine(std::string& isoPath, std::string& destination) {
    const auto arguments = ProcessArguments();
    if (!arguments) return false;
    return ParseArguments(*arguments, installOptions, isoPath, destination);
}
