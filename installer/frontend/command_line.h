#pragma once

#include "installer/core/install_options.h"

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

// "S-1-<authority>-<sub>..." with one to fifteen sub-authorities, all decimal
// and in range: the only form the elevated restart takes as an account.
bool IsWellFormedSidText(const std::string& text);
