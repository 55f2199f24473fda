#include "installer/toolchain/sdk_provisioning.h"

std::string PowerShellQuote(const std::string& path) {
    std::string quoted = "'";
    for (size_t i = 0; i < path.size(); ++i) {
        // U+2018..U+201B in UTF-8: E2 80 98..9B. PowerShell ends a single-quoted
        // string at each of them as at an apostrophe.
        if (path.compare(i, 2, "\xE2\x80") == 0 && i + 2 < path.size() &&
            static_cast<unsigned char>(path[i + 2]) >= 0x98 && static_cast<unsigned char>(path[i + 2]) <= 0x9B) {
            const std::string quote = path.substr(i, 3);
            quoted += quote + quote;
            i += 2;
            continue;
        }
        quoted += path[i];
        if (path[i] == '\'') quoted += '\'';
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
