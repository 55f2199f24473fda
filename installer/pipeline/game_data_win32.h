#pragma once

#include "installer/pipeline/game_data.h"

#include <optional>
#include <string>

// The image's listing by the package's extract-xiso, or nothing when the
// image cannot be listed (its extraction then says why). One listing serves
// the run: the preflight's path check and the image's identity.
std::optional<ImageListing> ListDiscImage(const std::string& isoPath, const std::string& extractTool);

// Fills destDir\GameData from the ISO with the package's extract-xiso, or
// keeps it when it holds what this image's `listing` names. Throws
// InstallError GameDataFailed when the tool or the move fails (a failed
// extraction leaves no _extract, nor a GameData it made), or Cancelled.
void PrepareGameData(const std::string& isoPath, const std::string& destDir, const std::string& extractTool,
                     const std::optional<ImageListing>& listing);

// Identifies the release by the digests of the two modules and returns its
// name. Throws InstallError UnsupportedRelease for a release outside the table, or Cancelled.
std::string VerifyGameModules(const std::string& gameDataDir);
