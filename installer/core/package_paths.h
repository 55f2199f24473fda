#pragma once
// Where the package's own files are; nothing here looks at the disk.

#include <string>

// installerDir + "\builder\" + relative.
std::string PackagePath(const std::string& relative);

// The named file in the package's payload folder; empty without a payload folder.
std::string PayloadFile(const std::string& fileName);
