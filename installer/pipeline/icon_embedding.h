#pragma once

#include <string>

// Writes the images of the .ico file into the executable as RT_ICON 1..count
// and RT_GROUP_ICON 101, language neutral; its other resources stay. True when
// the update was committed; otherwise the executable is unchanged and
// GetLastError() holds the failing call's error (ERROR_INVALID_DATA for an
// icon file that does not parse).
[[nodiscard]] bool EmbedIcon(const std::string& exePath, const std::string& icoPath);
