#pragma once

#include <string>

// The running program's own path; empty when the system gives none or only a
// cut one (a cut path would name another program).
std::string ProgramPath();

// The folder of the running program, where both programs find their package
// or game files; "." when the path has no folder, empty when there is no path.
std::string ProgramFolder();
