#pragma once

#include <string>

// Finds or installs LLVM 20.1.8 and returns the folder holding clang. Throws InstallError.
std::string EnsureLlvm();

// The named file in the package's payload folder; empty without a payload folder.
std::string PayloadFile(const std::string& fileName);
