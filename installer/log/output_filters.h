#pragma once
// What the tool output filters decide for one line, without touching the log
// or the window: the sinks in output_filters_win32.h act on these answers.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

struct BuildProgressUpdate {
    int32_t position;
    std::string status;  // "Compiling game code... G/M"
};

// The new bar position and status for a build line with a counter "[G/M]"
// (both positive) that moves the bar past `current`; nothing otherwise.
std::optional<BuildProgressUpdate> BuildProgressFromLine(const std::string& line, int32_t current);

// The build's error, warning, stage and summary lines, and PowerShell's own
// error lines when it refuses the script.
bool BuildLineIsLogged(const std::string& line);

// How many of the lines the build filter dropped are shown when the build fails.
inline constexpr size_t kDroppedLinesKept = 20;

// Adds the line, forgetting the oldest beyond kDroppedLinesKept.
void KeepDroppedLine(std::deque<std::string>& dropped, const std::string& line);

// Everything from extract-xiso except its per-file and per-folder lines (those
// that begin with "extracting " or "creating ").
bool ExtractLineIsLogged(const std::string& line);

// Only error and exception lines of Expand-Archive.
bool ArchiveLineIsLogged(const std::string& line);
