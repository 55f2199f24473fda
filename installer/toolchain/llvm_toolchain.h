#pragma once
// Texts of the LLVM stage that depend only on their inputs.

#include "installer/toolchain/program_files.h"

#include <string>
#include <vector>

// The version from the output of "clang --version": the text after
// "clang version " up to the next blank or line end. Empty when the output has
// 12 characters or fewer, holds no "clang version", or nothing follows it.
std::string ClangVersionFromOutput(const std::string& output);

// A double quote, clang.exe in `bin`, then "\" --version".
std::string ClangVersionCommandLine(const std::string& bin);

// The silent-install arguments: the folder stands unquoted and last, as the
// NSIS "/D=" switch demands.
std::string LlvmInstallArguments(const std::string& installFolder);

// The quoted installer followed by its arguments.
std::string LlvmInstallCommandLine(const std::string& installer, const std::string& arguments);

// Where an LLVM counts when it holds clang++.exe, in order: this stage's own
// install below localAppData, LLVM's default folder below Program Files and
// below Program Files (x86), then a per-user install. A Program Files folder
// the system could not name gives no place.
std::vector<std::string> LlvmSearchPlaces(const std::string& localAppData, const ProgramFilesFolders& folders);
