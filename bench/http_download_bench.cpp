// Times one download from the local test server, either through HttpDownload
// or through the plainest WinHTTP read loop with the same 64 KiB buffer (the
// ceiling the platform's HTTP client allows), and reports the process's peak
// working set.
//
//   http_download_bench.exe httpdownload|bare URL TARGET
//   prints: seconds=<s> bytes=<n> peak_kib=<k>

#include "bench/bench_measures.h"
#include "common/winhttp_handles.h"
#include "installer/toolchain/http_download.h"
#include "installer/toolchain/url.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// GET with a 64 KiB buffer straight into the file; 0 bytes on any failure.
uint64_t BareDownload(const std::string& url, const std::string& target) {
    ParsedUrl parsed;
    std::string error;
    if (!ParseUrl(url, parsed, error)) return 0;
    UniqueInternetHandle session(
        WinHttpOpen(L"bench", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) return 0;
    UniqueInternetHandle connection(WinHttpConnect(session.get(), Widen(parsed.host).c_str(), parsed.port, 0));
    if (!connection) return 0;
    UniqueInternetHandle request(WinHttpOpenRequest(connection.get(), L"GET", Widen(parsed.path).c_str(), nullptr,
                                                    WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, 0));
    if (!request ||
        !WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr)) {
        return 0;
    }
    UniqueFileHandle file(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 0;
    std::vector<char> buffer(65536);
    uint64_t total = 0;
    DWORD read = 0;
    DWORD written = 0;
    while (WinHttpReadData(request.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read) && read > 0) {
        if (!WriteFile(file.get(), buffer.data(), read, &written, nullptr) || written != read) return 0;
        total += read;
    }
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "httpdownload") != 0 && std::strcmp(argv[1], "bare") != 0)) {
        std::fprintf(stderr, "usage: http_download_bench httpdownload|bare URL TARGET\n");
        return 2;
    }
    const double start = CounterSeconds();
    uint64_t bytes = 0;
    if (std::strcmp(argv[1], "bare") == 0) {
        bytes = BareDownload(argv[2], argv[3]);
    } else {
        // As light as the throttled reporter is on the calls it skips.
        uint64_t calls = 0;
        DownloadResult result;
        if (!HttpDownload(
                argv[2], argv[3], [&calls](uint64_t, uint64_t) { ++calls; }, nullptr, result, 6)) {
            std::fprintf(stderr, "%s\n", result.error.c_str());
            return 1;
        }
        bytes = result.receivedBytes;
    }
    const double seconds = CounterSeconds() - start;
    if (bytes == 0) return 1;
    std::printf("seconds=%.3f bytes=%llu peak_kib=%llu\n", seconds, static_cast<unsigned long long>(bytes),
                static_cast<unsigned long long>(PeakWorkingSetKib()));
    DeleteFileA(argv[3]);
    return 0;
}
