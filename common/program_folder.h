#pragma once

#include <string>

// The folder of the running program, where both programs find their package
// or game files; "." when the system gives no path with a folder.
std::string ProgramFolder();
