#pragma once

#include "installer/frontend/install_options.h"

#include <string>
#include <vector>

// `args` are the command-line arguments without the program name.
bool HasArgument(const std::vector<std::string>& args, const std::string& name);

// Fills the option fields from the arguments. Returns true only when a headless
// install is to run; isoPath and destination are then its ISO and its
// normalised installation folder.
bool ParseArguments(const std::vector<std::string>& args, InstallOptions& options,
                    std::string& isoPath, std::string& destination);

std::string NormalizeDestination(const std::string& path);
