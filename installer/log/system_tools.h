#pragma once
// The system's own tools started without cmd: cmd would expand %NAME% and
// read ^ & ! inside the paths handed to it.

#include <string>

// The full path of `program` ("robocopy.exe") in the first PATH folder that
// holds it, the lookup cmd makes without its current folder; the bare name
// when none does (starting it then fails as cmd's would).
std::string ToolOnPath(const std::string& program);

// Removes the folder with everything below it, as "rd /s /q" does: read-only
// files too; links to folders are removed, never followed. Reports nothing.
void RemoveFolderTree(const std::string& folder);
