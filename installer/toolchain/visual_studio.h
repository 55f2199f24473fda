#pragma once

#include <string>

// Finds or installs the Visual Studio C++ build tools with CMake and Ninja and
// returns the installation folder. Throws InstallError.
std::string EnsureVisualStudio();
