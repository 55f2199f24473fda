#pragma once
// The robocopy command lines, built in this one place. `robocopy` is the
// program's path, started directly; both folders stand in double quotes and
// no listings are asked for. Links in the source tree are left out (/XJ): a
// move through a junction would delete what it points to.

#include <cstdint>
#include <string>
#include <vector>

// Copies everything of `from` into `to`, keeping the tree.
std::string RobocopyCopyCommandLine(const std::string& robocopy, const std::string& from, const std::string& to);

// Moves everything of `from` into `to`, keeping the tree, but the files named
// by their full paths in `keptFiles`, which stay where they are.
std::string RobocopyMoveCommandLine(const std::string& robocopy, const std::string& from, const std::string& to,
                                    const std::vector<std::string>& keptFiles);

// Robocopy's codes from 8 up say that some files were not copied (16: nothing
// was); below 0 it could not be started.
bool RobocopyFailed(int32_t exitCode);
