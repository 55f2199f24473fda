#pragma once

#include <optional>
#include <string>
#include <vector>

std::string InstallerDirectory();
bool DetectOfflinePackage();
std::string DefaultDestination();

// Splits a UTF-16 command line into ANSI arguments, program name first; no
// value when the system cannot split it. An argument longer than 259 bytes in
// the ANSI code page becomes an empty argument: it keeps its place (so it is
// still consumed as an option's value) but a cut path never reaches the install.
std::optional<std::vector<std::string>> CommandLineArguments(const wchar_t* commandLine);

// The process command line's arguments without the program name.
std::optional<std::vector<std::string>> ProcessArguments();

// ParseArguments into installOptions, every path in it made full; false
// without arguments (the system could not split the command line).
bool ParseCommandLine(const std::optional<std::vector<std::string>>& arguments, std::string& isoPath,
                      std::string& destination);
