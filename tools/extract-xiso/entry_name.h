#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest name one directory entry can hold (its length is one byte).
inline constexpr std::size_t kMaxEntryNameLength = 255;

// Why a name taken from an image cannot become one component of a path below
// the target folder, or an empty text when it can. Checked before any path is
// formed, so a hostile image cannot climb out of the target or name a device.
std::string EntryNameProblem(std::string_view name);

// Names in an image compare without regard to ASCII case, as on the console.
bool SameEntryName(std::string_view a, std::string_view b);
bool EntryNameLess(std::string_view a, std::string_view b);
