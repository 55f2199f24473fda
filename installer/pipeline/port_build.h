#pragma once

#include <cstdint>
#include <string>

// Runs the package's build script with the run's toolchain and checks that it
// left the game executable in destDir. Throws InstallError 10 (no script),
// 14 (failed build or no executable), -1 on cancellation.
void BuildPort(const std::string& destDir, const std::string& gameDataDir, int32_t jobs);
