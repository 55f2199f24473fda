#include "installer/log/output_filters_sinks.h"

#include "installer/log/install_log.h"
#include "installer/log/output_filters.h"

LineSink BuildOutputFilter(int32_t& buildProgress) {
    return [&buildProgress](const std::string& line) {
        if (line.empty()) return;
        if (const auto update = BuildProgressFromLine(line, buildProgress)) {
            buildProgress = update->position;
            SetProgress(update->position);
            SetStatus(update->status);
        }
        if (BuildLineIsLogged(line)) LogLine(line);
    };
}

void ExtractOutputFilter(const std::string& line) {
    if (ExtractLineIsLogged(line)) LogLine(line);
}

void ArchiveOutputFilter(const std::string& line) {
    if (ArchiveLineIsLogged(line)) LogLine(line);
}

void DiscardOutput(const std::string&) {}
