#pragma once
// What the tool output filters decide for one line, without touching the log
// or the window: the sinks in output_filters_sinks.h act on these answers.

#include <cstdint>
#include <optional>
#include <string>

struct BuildProgressUpdate {
    int32_t position;
    std::string status;  // "Compiling game code... G/M"
};

// The new bar position and status for a build line with a counter "[G/M]"
// (both positive) that moves the bar past `current`; nothing otherwise.
std::optional<BuildProgressUpdate> BuildProgressFromLine(const std::string& line, int32_t current);

// The build's error, warning, stage and summary lines.
bool BuildLineIsLogged(const std::string& line);

// Everything from extract-xiso except its per-file and per-folder lines.
bool ExtractLineIsLogged(const std::string& line);

// Only error and exception lines of Expand-Archive.
bool ArchiveLineIsLogged(const std::string& line);
