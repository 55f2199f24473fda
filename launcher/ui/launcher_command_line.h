#pragma once

#include <string>

// The launcher searches its whole command line (without the program name) for
// these switches as substrings, so "-h" inside any argument counts as well.
bool wants_help(const std::string& command_line);
bool wants_update_check(const std::string& command_line);
