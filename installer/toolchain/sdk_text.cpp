#include "installer/toolchain/sdk_text.h"

std::string TarToolPath(const char* windir) {
    return std::string(windir ? windir : "C:\\Windows") + "\\System32\\tar.exe";
}

std::string PowerShellQuote(const std::string& path) {
    std::string quoted = "'";
    for (const char c : path) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

std::string TarCommandLine(const std::string& tar, const std::string& archive, const std::string& folder) {
    return "\"" + tar + "\" -xf \"" + archive + "\" -C \"" + folder + "\"";
}

std::string ExpandArchiveCommandLine(const std::string& powershell, const std::string& archive,
                                     const std::string& folder) {
    return powershell + " -NoProfile -ExecutionPolicy Bypass -Command \"Expand-Archive -LiteralPath " +
           PowerShellQuote(archive) + " -DestinationPath " + PowerShellQuote(folder) + " -Force\"";
}


std::vector<std::string> SdkMirrorList(const std::string& sdkUrl, const std::vector<std::string>& builtInUrls) {
    std::vector<std::string> mirrors;
    if (!sdkUrl.empty()) mirrors.push_back(sdkUrl);
    mirrors.insert(mirrors.end(), builtInUrls.begin(), builtInUrls.end());
    return mirrors;
}
