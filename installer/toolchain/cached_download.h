#pragma once

#include "common/win_handles.h"

#include <cstdint>
#include <string>
#include <vector>

// The user's local application-data folder, or "C:\Users\Public" when the
// system does not name one.
std::string LocalAppDataDir();
// "<LocalAppDataDir>\Zelvor": downloads, tools, SDK and the build workspace.
std::string ZelvorCacheDir();

// Downloads `url` to `target` with log lines and progress between the two
// bounds. Throws InstallError: Cancelled, or DownloadFailed on any other failure.
void DownloadFile(const std::string& url, const std::string& target, const std::string& label, int32_t progressStart,
                  int32_t progressEnd);

// Makes sure `target` holds a file with the expected SHA-256: the cached file
// when it matches, else the first mirror that delivers one. Returns the file
// held (HoldFile) from before its digest was read: a caller that starts it
// keeps it until the start has ended. Throws InstallError Cancelled, or
// EveryMirrorFailed.
UniqueFileHandle DownloadCached(const std::vector<std::string>& mirrors, const std::string& target,
                                const std::string& label, int32_t progressStart, int32_t progressEnd,
                                const std::string& expectedSha256);
