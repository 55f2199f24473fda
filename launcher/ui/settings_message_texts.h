#pragma once
// The words of the settings failure boxes that depend on the failure.

#include <string>
#include <string_view>

// The reason a save failed. For "access denied" (the system's code 5) it
// names the folder and says that this account may not write there, followed
// by the system's sentence; otherwise the system's sentence alone.
std::string save_failure_reason(unsigned long error, std::string_view system_text, std::string_view folder);
