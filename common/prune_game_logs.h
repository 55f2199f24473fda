#pragma once

#include <string>

// Deletes all but the newest `keep` files named velmora2010_*.log in logsDir.
// Folders and other names are never touched; every failure is silent.
void PruneGameLogs(const std::string& logsDir, int keep);
