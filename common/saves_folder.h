#pragma once
// Where the game keeps the player's saves and achievements, and paths compared
// with it as Windows compares them: nothing the installation writes or removes
// may lie there.

#include <string>

inline constexpr const char* kSavesFolderName = "Korvel Velmora 2010";

// `documents` + "\Korvel Velmora 2010".
std::string SavesFolderIn(const std::string& documents);

// The path as Windows tells paths apart: ASCII letters in lower case,
// backslashes only, no "\\?\" prefix, no empty or "." parts, no dots or blanks
// at the end of a part, ".." taking the part before it away (never a drive or
// a share).
std::string ComparablePathText(const std::string& path);

// True when `path` is `folder` or lies below it, however either is spelt;
// "C:\Game 2" is not below "C:\Game", and nothing is below an empty folder.
bool IsSameOrBelow(const std::string& path, const std::string& folder);
