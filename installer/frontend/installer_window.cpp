#include "installer/frontend/installer_window.h"

#include "common/package_version.h"
#include "installer/frontend/command_line.h"

InstallerWindowTexts WindowTextsForMode(bool offlineMode, const std::string& cacheFolder) {
    const std::string mode = offlineMode ? "Offline" : "Online";
    InstallerWindowTexts texts;
    texts.title = "2010 Korvel Velmora Ostrevia PC - " + mode + " Setup";
    texts.header = "2010 Korvel Velmora PC - " + mode + " Installer " ZELVOR_VERSION_TEXT;
    texts.description =
        offlineMode ? "Builds the port from your own ISO with the LLVM and Tarnwell SDK bundled in this package. No "
                      "internet connection is needed, but Visual Studio C++ Build Tools with the C++ workload must "
                      "already be installed."
                    : "Builds the port from your own ISO. Missing build components (LLVM, Tarnwell SDK, Visual "
                      "Studio Build Tools) are downloaded automatically and cached in " +
                          cacheFolder + ".";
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

std::string RelaunchParameters(const std::string& isoText, const std::string& folder, const InstallOptions& options,
                               const std::string& ownSid) {
    std::string parameters = "--iso \"" + isoText + "\" --dest \"" + folder + "\"";
    // Only an archive the user named: one the payload left there failed its
    // digest, and an explicit archive is taken despite that.
    if (options.sdkArchiveGiven && !options.sdkArchivePath.empty())
        parameters += " --sdk-zip \"" + options.sdkArchivePath + "\"";
    if (!options.sdkArchiveUrl.empty()) parameters += " --sdk-url \"" + options.sdkArchiveUrl + "\"";
    if (options.jobs >= 1) parameters += " --jobs " + std::to_string(options.jobs);
    // The player's choices hold in the restarted run too: an offline request
    // must not turn into downloads, a given LLVM installer must not be ignored.
    if (options.offlineRequested) parameters += " --offline";
    if (!options.llvmInstallerPath.empty()) parameters += " --llvm-exe \"" + options.llvmInstallerPath + "\"";
    if (!ownSid.empty()) parameters += " --for-user " + ownSid;
    return parameters;
}

std::string InstallCompleteText(bool launcherAsked, const std::string& launcherFailure) {
    const std::string done = "Installation completed successfully!\n\nThe port was compiled from your own ISO";
    if (!launcherAsked) return done + ". Use Play / Settings to configure and play.";
    if (launcherFailure.empty())
        return done + " and the Settings Launcher is starting now so you can configure and play.";
    return done + ", but the Settings Launcher could not be started: " + launcherFailure +
           "\n\nStart it with 'Play / Settings' or the desktop shortcut.";
}

std::string InstallFailedText(const std::string& failure) {
    const std::string advice =
        "The diagnostic log describes which step failed; you can re-run setup and completed downloads/extraction "
        "will be reused.";
    if (failure.empty()) return "Installation failed. " + advice;
    return "Installation failed: " + failure + "\n\n" + advice;
}

std::string UnreachableNetworkPathText(const std::string& path, const std::string& reason) {
    return "Setup must restart as Administrator, but " + path +
           " lies on a network drive that the administrator's session does not see, and its network path could not "
           "be found (" +
           reason +
           ").\n\nCopy it to a local drive, or map the drive for the administrator too, and "
           "try again.";
}
