#pragma once
// Found before the real install log header when the build-output target
// compiles the build filter natively: the same three calls the filter makes,
// with no window behind them. The target defines them to record each call.

#include <cstdint>
#include <string>

void LogLine(const std::string& text);
void SetStatus(const std::string& text);
void SetProgress(int32_t percent);
