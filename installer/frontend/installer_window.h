#pragma once
// The installer window's own texts and the text decisions behind its buttons,
// kept free of Win32 so they are tested natively.

#include "installer/core/install_options.h"

#include <optional>
#include <string>
#include <vector>

// The texts that name the mode ("Online" or "Offline").
struct InstallerWindowTexts {
    std::string title;
    std::string header;
    std::string description;
    std::string firstStatus;
    std::string startButton;
};

// `cacheFolder` is where the online installer keeps its downloads, as the
// player's own path (no environment variable to decode).
InstallerWindowTexts WindowTextsForMode(bool offlineMode, const std::string& cacheFolder);

// What the two boxes start with.
struct WindowPrefill {
    std::string isoPath;
    std::string destination;
};

// `args` are the command-line arguments without the program name; without
// them (the system could not split the command line) only the default applies.
WindowPrefill PrefillFromArguments(const std::optional<std::vector<std::string>>& args,
                                   const std::string& defaultDestination);

std::string ElevationQuestion(const std::string& folder);

// The success box's text: `launcherAsked` when the box to start the launcher
// was ticked, `launcherFailure` why it could not be started (empty when it was).
std::string InstallCompleteText(bool launcherAsked, const std::string& launcherFailure);

// The parameter text the elevated instance is started with. `ownSid` is the
// account this instance runs as (empty when it cannot be read).
std::string RelaunchParameters(const std::string& isoText, const std::string& folder, const InstallOptions& options,
                               const std::string& ownSid);

// The failure box's text: the run's own failure message first (empty when
// there is none), then where to read more.
std::string InstallFailedText(const std::string& failure);

// The elevated restart refused: `path` is on a mapped network drive whose UNC
// path could not be read, so the elevated instance could not reach it.
std::string UnreachableNetworkPathText(const std::string& path, const std::string& reason);
