#include "installer/frontend/installer_window_texts.h"

#include "installer/frontend/command_line.h"

InstallerWindowTexts WindowTextsForMode(bool offlineMode) {
    const std::string mode = offlineMode ? "Offline" : "Online";
    InstallerWindowTexts texts;
    texts.title = "2010 Korvel Velmora Ostrevia PC - " + mode + " Setup";
    texts.header = "2010 Korvel Velmora PC - " + mode + " Installer v0.8";
    texts.description =
        offlineMode ? "Builds the port from your own ISO with the LLVM and Tarnwell SDK bundled in this package. No "
                      "internet connection is needed, but Visual Studio C++ Build Tools with the C++ workload must "
                      "already be installed."
                    : "Builds the port from your own ISO. Missing build components (LLVM, Tarnwell SDK, Visual "
                      "Studio Build Tools) are downloaded automatically and cached in %LOCALAPPDATA%\\Zelvor.";
    texts.firstStatus = "Ready. Click 'Start " + mode + " Installation' to begin.";
    texts.startButton = "Start " + mode + " Installation";
    return texts;
}

WindowPrefill PrefillFromArguments(const std::optional<std::vector<std::string>>& args,
                                   const std::string& defaultDestination) {
    WindowPrefill prefill{{}, defaultDestination};
    if (!args) return prefill;
    for (size_t i = 0; i < args->size(); ++i) {
        const std::string& arg = (*args)[i];
        if (arg != "--iso" && arg != "--dest") continue;
        // As the last argument the option names nothing and empties its box.
        const std::string value = i + 1 < args->size() ? (*args)[++i] : std::string();
        if (arg == "--iso") {
            prefill.isoPath = value;
        } else {
            prefill.destination = NormalizeDestination(value);
        }
    }
    return prefill;
}

std::string ElevationQuestion(const std::string& folder) {
    return "The chosen installation folder:\n\n" + folder +
           "\n\nrequires Administrator permissions to write.\n\nClick 'Yes' to restart setup as Administrator, or "
           "'No' to choose a folder in your user profile.";
}

std::string RelaunchParameters(const std::string& isoText, const std::string& folder, const InstallOptions& options) {
    std::string parameters = "--iso \"" + isoText + "\" --dest \"" + folder + "\"";
    if (!options.sdkArchivePath.empty()) parameters += " --sdk-zip \"" + options.sdkArchivePath + "\"";
    if (!options.sdkArchiveUrl.empty()) parameters += " --sdk-url \"" + options.sdkArchiveUrl + "\"";
    if (options.jobs >= 1) parameters += " --jobs " + std::to_string(options.jobs);
    return parameters;
}
