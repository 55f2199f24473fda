#pragma once

#include <cstdint>
#include <string>

// Runs the package's build script with the run's toolchain and checks that it
// left the game executable in destDir. Throws InstallError BuildScriptMissing,
// BuildFailed (failed build or no executable), or Cancelled.
void BuildPort(const std::string& destDir, const std::string& gameDataDir, int32_t jobs);
