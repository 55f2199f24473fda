#include "installer/toolchain/cached_download.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "installer/core/install_state.h"
#include "installer/log/install_log.h"
#include "installer/toolchain/file_digest_win32.h"
#include "installer/toolchain/http_download.h"

#include <shlobj.h>

namespace {

constexpr int kRedirectLimit = 6;

}  // namespace

std::string LocalAppDataDir() { return ShellFolderPath(CSIDL_LOCAL_APPDATA).value_or("C:\\Users\\Public"); }

std::string ZelvorCacheDir() { return JoinPath(LocalAppDataDir(), "Zelvor"); }

void DownloadFile(const std::string& url, const std::string& target, const std::string& label, int32_t progressStart,
                  int32_t progressEnd) {
    EnsureParentDir(target);
    LogLine("Downloading " + label);
    LogLine("  from: " + url);
    LogLine("  to:   " + target);

    DownloadProgress reporter(label, progressStart, progressEnd);
    DownloadResult result;
    if (!HttpDownload(url, target, std::ref(reporter), &cancelRequested, result, kRedirectLimit)) {
        if (result.cancelled) throw InstallError(InstallFailure::Cancelled, "Cancelled");
        throw InstallError(InstallFailure::DownloadFailed, "Download failed for " + label + ": " + result.error);
    }
    ThrowIfCancelled();
    LogLine("Downloaded " + label + " (" + FormatMegabytes(result.receivedBytes) + ")");
    SetProgress(progressEnd);
}

UniqueFileHandle DownloadCached(const std::vector<std::string>& mirrors, const std::string& target,
                                const std::string& label, int32_t progressStart, int32_t progressEnd,
                                const std::string& expectedSha256) {
    if (PathExists(target)) {
        UniqueFileHandle cached = HoldFile(target);
        if (VerifySha256(cached.get(), expectedSha256, label)) {
            LogLine("Using cached download: " + target);
            return cached;
        }
    }

    std::string lastFailure;
    for (size_t i = 0; i < mirrors.size(); ++i) {
        try {
            DownloadFile(mirrors[i], target, label, progressStart, progressEnd);
            UniqueFileHandle downloaded = HoldFile(target);
            if (!VerifySha256(downloaded.get(), expectedSha256, label)) {
                downloaded.reset();
                // One left behind fails the digest again on the next run and is fetched anew.
                (void)DeleteFileA(target.c_str());
                throw InstallError(InstallFailure::IntegrityCheckFailed,
                                   "Downloaded " + label + " failed its integrity check.");
            }
            return downloaded;
        } catch (const InstallError& error) {
            // A cancellation is never retried on another mirror.
            if (error.failure() == InstallFailure::Cancelled) throw;
            lastFailure = error.message();
            LogLine("WARNING: " + lastFailure);
            if (i + 1 < mirrors.size()) LogLine("Retrying with the next mirror...");
        }
    }
    throw InstallError(InstallFailure::EveryMirrorFailed, "Could not download " + label + ": " + lastFailure);
}
