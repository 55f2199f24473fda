#pragma once

#include "installer/core/install_options.h"

#include <string>
#include <vector>

// `args` are the command-line arguments without the program name.
bool HasArgument(const std::vector<std::string>& args, const std::string& name);

// Fills the option fields from the arguments. Returns true only when a headless
// install is to run; isoPath and destination are then its ISO and its
// normalised installation folder.
bool ParseArguments(const std::vector<std::string>& args, InstallOptions& options, std::string& isoPath,
                    std::string& destination);

std::string NormalizeDestination(const std::string& path);

// The only form the elevated restart takes as the account it installs for: a
// well-formed SID of a user account, "S-1-5-21-<domain>-<rid>" (three domain
// numbers, a relative id of 1000 or more) or a work or school account's
// "S-1-12-1-" and four numbers. A group or well-known SID (Everyone, Users,
// SYSTEM, Administrators) would hand the installation to every account in it.
bool IsAccountSidText(const std::string& text);
