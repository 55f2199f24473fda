#pragma once

#include <string>
#include <vector>

// installerDir + "\builder\" + relative; no test of existence.
std::string PackagePath(const std::string& relative);

// Creates the folder and its missing parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path);
bool IsDirectory(const std::string& path);
bool PathExists(const std::string& path);

// The first candidate that exists, or an empty string.
std::string FirstExisting(const std::vector<std::string>& candidates);
