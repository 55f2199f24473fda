#pragma once
// The command line of extract-xiso:
//   extract-xiso -x [-s] [-d <folder>] <image>   extract every file and folder
//   extract-xiso -l [-s] <image>                 list the files with their sizes
//   extract-xiso -c <folder> <image>             make a plain image of a folder

#include <ostream>
#include <string>
#include <vector>

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;      // a bad image, or a file that could not be read or written
inline constexpr int kExitBadUsage = 2;    // an unknown option or a missing argument
inline constexpr int kExitIncomplete = 3;  // an image that is empty or ends before its files (a copy cut short)

// Runs one command; progress goes to `out`, errors to `err` (with the image path).
int RunExtractXiso(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The folder an extraction goes to without -d: the image's name without its
// extension, in the current folder. Throws XisoError when that name could not
// be an entry's name ("", ".", "..", a device) or would name the image itself.
std::string DefaultTargetFolder(const std::string& imagePath);
