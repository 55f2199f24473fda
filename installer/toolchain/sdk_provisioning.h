#pragma once

#include <string>

// Finds or extracts the Tarnwell SDK and returns its root (the folder holding
// its CMakeLists.txt). Throws InstallError.
std::string EnsureSdk();
