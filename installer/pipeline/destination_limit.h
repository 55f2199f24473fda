#pragma once
// How long an installation folder may be. Every path the installer and the
// launcher use goes through 8-bit calls and 260-byte buffers, so each must fit
// in 259 bytes of 8-bit text (UTF-8 here: a letter outside ASCII takes 2 to 4).

#include <cstddef>
#include <optional>
#include <string>

inline constexpr size_t kPathLimitBytes = 259;
// The deepest file the installation names below the folder (the settings
// snapshot and the extraction's module have the same length).
inline constexpr char kDeepestInstalledFile[] = "\\GameData\\korveldllzf.xex";
inline constexpr size_t kLongestDestination = kPathLimitBytes - (sizeof kDeepestInstalledFile - 1);

// The message of the refusal when the folder is longer than kLongestDestination;
// nothing when it fits.
std::optional<std::string> DestinationTooLongMessage(const std::string& destDir);

// The same for the disc's own files, which the extraction writes below
// "_extract" (and the move as deep below "GameData"): `longestDiscPath` is the
// longest file path of the image's listing; nothing when it fits or is empty.
std::optional<std::string> DestinationTooLongForDiscMessage(const std::string& destDir,
                                                            const std::string& longestDiscPath);
