#include "installer/log/output_filters_win32.h"

#include "installer/log/install_log.h"
#include "installer/log/output_filters.h"

LineSink BuildOutputFilter(int32_t& buildProgress, std::deque<std::string>& dropped) {
    return [&buildProgress, &dropped](const std::string& line) {
        if (line.empty()) return;
        if (const auto update = BuildProgressFromLine(line, buildProgress)) {
            buildProgress = update->position;
            SetProgress(update->position);
            SetStatus(update->status);
        }
        if (BuildLineIsLogged(line)) LogLine(line);
        else KeepDroppedLine(dropped, line);
    };
}

void LogDroppedBuildLines(const std::deque<std::string>& dropped) {
    if (dropped.empty()) return;
    LogLine("Last " + std::to_string(dropped.size()) + " build output lines not shown above:");
    for (const std::string& line : dropped) LogLine(line);
}

void ExtractOutputFilter(const std::string& line) {
    if (ExtractLineIsLogged(line)) LogLine(line);
}

void ArchiveOutputFilter(const std::string& line) {
    if (ArchiveLineIsLogged(line)) LogLine(line);
}

void DiscardOutput(const std::string&) {}
