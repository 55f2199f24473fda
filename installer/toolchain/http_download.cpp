#include "installer/toolchain/http_download.h"

#include "common/win32_text.h"
#include "common/winhttp_session.h"
#include "installer/toolchain/secure_protocols.h"
#include "installer/toolchain/url.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const wchar_t kUserAgent[] = L"Zelvor Online Installer/2.0 (+https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port)";
static_assert(kTls12 == WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2 && kTls13 == WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3);
constexpr DWORD kTransferBufferSize = 65536;
constexpr DWORD kLocationBufferUnits = 4096;

std::string LastErrorText() { return Win32ErrorText(GetLastError()); }

// The Location header of a redirect response, or nothing when it is absent
// or does not fit the buffer.
std::optional<std::string> QueryLocation(HINTERNET request) {
    wchar_t location[kLocationBufferUnits] = {};
    DWORD bytes = sizeof location;
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, location, &bytes,
                             WINHTTP_NO_HEADER_INDEX)) {
        return std::nullopt;
    }
    return WideToUtf8(std::wstring_view(location, bytes / sizeof(wchar_t)));
}

// The body of a 200 response into `file`; records the first failure or the
// cancellation in `result`. WinHTTP hands the body over in pieces of a few
// KiB; they are gathered in the buffer and written a full buffer at a time,
// since one write per piece costs a fifth of the throughput.
void TransferBody(HINTERNET request, HANDLE file, const ProgressCallback& progress, const std::atomic<bool>* cancel,
                  DownloadResult& result) {
    std::vector<char> buffer(kTransferBufferSize, '\0');
    DWORD filled = 0;
    for (;;) {
        if (cancel && cancel->load()) {
            result.cancelled = true;
            result.error = "Cancelled";
            return;
        }
        DWORD available = 0;
        if (!WinHttpQueryDataAvailable(request, &available)) {
            result.error = "Connection lost while downloading: " + LastErrorText();
            return;
        }
        DWORD read = 0;
        if (available > 0 && !WinHttpReadData(request, buffer.data() + filled,
                                              std::min(available, kTransferBufferSize - filled), &read)) {
            result.error = "Read failed while downloading: " + LastErrorText();
            return;
        }
        filled += read;
        const bool ended = read == 0;
        if (filled == kTransferBufferSize || (ended && filled > 0)) {
            DWORD written = 0;
            if (!WriteFile(file, buffer.data(), filled, &written, nullptr) || written != filled) {
                result.error = "Disk write failed: " + LastErrorText();
                return;
            }
            result.receivedBytes += filled;
            filled = 0;
            if (progress) progress(result.receivedBytes, result.totalBytes);
        }
        if (ended) return;
    }
}

// One request without following redirects. A redirect response sets
// `redirected` and, when readable, `location`; every handle is closed on return.
bool DownloadOnce(const std::string& url, const std::string& target, const ProgressCallback& progress,
                  const std::atomic<bool>* cancel, DownloadResult& result, bool& redirected,
                  std::optional<std::string>& location) {
    ParsedUrl parsed;
    if (!ParseUrl(url, parsed, result.error)) return false;
    const std::wstring host = Utf8ToWide(parsed.host);
    const std::wstring path = Utf8ToWide(parsed.path);

    UniqueInternetHandle session = OpenWinHttpSession(kUserAgent);
    if (!session) {
        result.error = "WinHttpOpen failed: " + LastErrorText();
        return false;
    }
    if (!WinHttpSetTimeouts(session.get(), 30000, 30000, 60000, 60000)) {
        result.error = "WinHttpSetTimeouts failed: " + LastErrorText();
        return false;
    }
    const uint32_t refused = RestrictSecureProtocols([&session](uint32_t protocols) -> uint32_t {
        DWORD value = protocols;
        if (WinHttpSetOption(session.get(), WINHTTP_OPTION_SECURE_PROTOCOLS, &value, sizeof value)) return 0;
        return GetLastError();
    });
    if (refused != 0) {
        result.error = "Cannot restrict the connection to TLS 1.2 or later: " + Win32ErrorText(refused);
        return false;
    }

    UniqueInternetHandle connection(WinHttpConnect(session.get(), host.c_str(), parsed.port, 0));
    if (!connection) {
        result.error = "Cannot connect to " + parsed.host + ": " + LastErrorText();
        return false;
    }
    UniqueInternetHandle request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                                    WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                    parsed.secure ? WINHTTP_FLAG_SECURE : 0));
    if (!request) {
        result.error = "WinHttpOpenRequest failed: " + LastErrorText();
        return false;
    }
    if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr)) {
        result.error = "HTTP request failed for " + url + ": " + LastErrorText();
        return false;
    }

    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX)) {
        result.error = "No HTTP status for " + url + ": " + LastErrorText();
        return false;
    }
    if (IsRedirectStatus(status)) {
        redirected = true;
        location = QueryLocation(request.get());
        return false;
    }
    if (status != 200) {
        result.error = "HTTP " + std::to_string(status) + " for " + url;
        return false;
    }

    DWORD contentLength = 0;
    size = sizeof contentLength;
    if (WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_CONTENT_LENGTH | WINHTTP_QUERY_FLAG_NUMBER,
                            WINHTTP_HEADER_NAME_BY_INDEX, &contentLength, &size, WINHTTP_NO_HEADER_INDEX)) {
        result.totalBytes = contentLength;
    }
    UniqueFileHandle file(CreateFileA(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_FLAG_SEQUENTIAL_SCAN | FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        result.error = "Cannot write " + target + ": " + LastErrorText();
        return false;
    }

    TransferBody(request.get(), file.get(), progress, cancel, result);
    file.reset();
    request.reset();
    connection.reset();
    session.reset();
    if (result.error.empty()) {
        if (result.totalBytes == 0 || result.receivedBytes == result.totalBytes) {
            result.ok = true;
            return true;
        }
        // WinHTTP ends a body cut short by the server without an error.
        result.error = "Download incomplete (" + std::to_string(result.receivedBytes) + " of " +
                       std::to_string(result.totalBytes) + " bytes)";
    }
    // A part left behind is found by the size and digest checks of the next try.
    (void)DeleteFileA(target.c_str());
    return false;
}

}  // namespace

bool HttpDownload(const std::string& url, const std::string& target, const ProgressCallback& progress,
                  const std::atomic<bool>* cancel, DownloadResult& result, int redirectsLeft) {
    result = DownloadResult{};
    bool redirected = false;
    std::optional<std::string> location;
    const bool ok = DownloadOnce(url, target, progress, cancel, result, redirected, location);
    if (!redirected) return ok;
    const RedirectHop hop = NextRedirectHop(url, location, redirectsLeft);
    if (!hop.error.empty()) {
        result.error = hop.error;
        return false;
    }
    return HttpDownload(hop.nextUrl, target, progress, cancel, result, redirectsLeft - 1);
}
