#pragma once
// The robocopy command lines, built in this one place, and what its output
// says. `robocopy` is the program's path, started directly; every path stands
// in double quotes. Links in a source tree are left out (/XJ): a move through
// a junction would delete what it points to.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Copies everything of `from` into `to`, keeping the tree, with no listings.
std::string RobocopyCopyCommandLine(const std::string& robocopy, const std::string& from, const std::string& to);

// Moves the folder `from` with everything below it to `to`, replacing files
// of the same name (/IS: also those that look the same). The files it lists
// and its percentages show that it makes progress.
std::string RobocopyMoveFolderCommandLine(const std::string& robocopy, const std::string& from, const std::string& to);

// Moves the one file `name` from the folder `from` into the folder `to`, as above.
std::string RobocopyMoveFileCommandLine(const std::string& robocopy, const std::string& from, const std::string& to,
                                        const std::string& name);

// Robocopy's codes from 8 up say that some files were not copied (16: nothing
// was); below 0 it could not be started.
bool RobocopyFailed(int32_t exitCode);

struct RobocopyFailure {
    uint32_t error = 0;  // the Win32 error
    // Empty when the line names no path below the roots: robocopy writes in
    // the console's code page, which may spell a path otherwise.
    std::string path;
};

// The first failure robocopy reported, from its lines "<date> <time> ERROR
// <code> (0x<code in 8 hex digits>) <action> <path>": the words are in the
// system's language, so only the code and the path are read, the path being
// the rest of the line from the first of `roots` (folders the command named)
// found in it. Nothing when robocopy reported none.
std::optional<RobocopyFailure> FirstRobocopyFailure(const std::string& output, const std::vector<std::string>& roots);
