#pragma once
// Where the game keeps the player's saves and achievements: nothing the
// installation writes or removes may lie there (IsSameOrBelow tells).

#include <string>

inline constexpr const char* kSavesFolderName = "Korvel Velmora 2010";

// `documents` + "\Korvel Velmora 2010".
std::string SavesFolderIn(const std::string& documents);
