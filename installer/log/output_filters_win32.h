#pragma once
// The line sinks that turn tool output into log lines and build progress.

#include "installer/log/line_splitter.h"

#include <cstdint>
#include <deque>
#include <string>

// For the port build: moves `buildProgress` (and the bar and status line) up
// on "[G/M]" counters and logs the lines of the build keep-list; the last
// lines it drops land in `dropped`, to be shown when the build fails.
LineSink BuildOutputFilter(int32_t& buildProgress, std::deque<std::string>& dropped);

// After a failed build: the dropped lines under one heading; nothing when none were dropped.
void LogDroppedBuildLines(const std::deque<std::string>& dropped);

// For extract-xiso: logs all but the per-file and per-folder lines.
void ExtractOutputFilter(const std::string& line);

// For Expand-Archive: logs only error and exception lines.
void ArchiveOutputFilter(const std::string& line);

// For tar: nothing is logged.
void DiscardOutput(const std::string& line);
