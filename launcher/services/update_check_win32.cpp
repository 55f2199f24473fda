// The release query over WinHTTP. Every failure, an exception too, is the one result 3.

#include "launcher/services/update_check.h"

#include "common/win32_text.h"
#include "common/winhttp_session.h"

#include <windows.h>
#include <winhttp.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int kNameTimeoutMs = 10000;
constexpr int kConnectTimeoutMs = 10000;
constexpr int kSendTimeoutMs = 10000;
constexpr int kReceiveTimeoutMs = 15000;

// The answer, or nothing when it is longer than kMaxReleaseAnswerBytes: a
// release record is a few kilobytes, and a server that sends without end
// must not fill the memory.
std::optional<std::string> read_body(HINTERNET request) {
    std::string body;
    std::vector<char> buffer(65536);
    DWORD available = 0;
    while (WinHttpQueryDataAvailable(request, &available) && available > 0) {
        const DWORD wanted = std::min<DWORD>(available, static_cast<DWORD>(buffer.size()));
        DWORD read = 0;
        if (!WinHttpReadData(request, buffer.data(), wanted, &read)) break;
        if (body.size() + read > kMaxReleaseAnswerBytes) return std::nullopt;
        body.append(buffer.data(), read);
    }
    return body;
}

int32_t query_latest_release(const std::string& api_host, std::string& tag, std::string& release_url) {
    const UniqueInternetHandle session = OpenWinHttpSession(L"ZelvorLauncher/0.6");
    if (!session) return kCheckFailed;
    // WinHTTP's own limits (none for the name, a minute to connect, half a
    // minute per send and receive) leave "Checking for updates..." up for
    // minutes on a network that drops packets.
    // The wait for the answer's headers has a limit of its own (90 s by default).
    DWORD headersTimeout = kReceiveTimeoutMs;
    if (!WinHttpSetTimeouts(session.get(), kNameTimeoutMs, kConnectTimeoutMs, kSendTimeoutMs, kReceiveTimeoutMs) ||
        !WinHttpSetOption(session.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &headersTimeout,
                          sizeof headersTimeout)) {
        return kCheckFailed;
    }
    const UniqueInternetHandle connection(WinHttpConnect(session.get(), AnsiToWide(api_host).c_str(), 443, 0));
    if (!connection) return kCheckFailed;
    const std::wstring path = AnsiToWide(kReleaseQueryPath);
    const UniqueInternetHandle request(WinHttpOpenRequest(connection.get(), L"GET", path.c_str(), nullptr,
                                                          WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES,
                                                          WINHTTP_FLAG_SECURE));
    if (!request) return kCheckFailed;
    // Without the headers the service answers in another format or refuses.
    if (!WinHttpAddRequestHeaders(request.get(),
                                  L"Accept: application/vnd.github+json\r\n"
                                  L"User-Agent: ZelvorLauncher/0.6\r\n"
                                  L"X-GitHub-Api-Version: 2022-11-28",
                                  static_cast<DWORD>(-1), WINHTTP_ADDREQ_FLAG_ADD)) {
        return kCheckFailed;
    }
    if (!WinHttpSendRequest(request.get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
        !WinHttpReceiveResponse(request.get(), nullptr)) {
        return kCheckFailed;
    }
    DWORD status = 0;
    DWORD size = sizeof status;
    if (!WinHttpQueryHeaders(request.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX) ||
        status != 200) {
        return kCheckFailed;
    }
    const std::optional<std::string> body = read_body(request.get());
    if (!body) return kCheckFailed;
    tag = extract_json_string(*body, "tag_name");
    release_url = extract_json_string(*body, "html_url");
    return compare_release_tag(tag);
}

}  // namespace

int32_t check_latest_release(const std::string& api_host, std::string& tag, std::string& release_url) {
    tag.clear();
    release_url.clear();
    // Whatever the query throws (no memory for the answer, say) is the
    // failure result the player sees, not the end of the program.
    try {
        return query_latest_release(api_host, tag, release_url);
    } catch (...) {
        tag.clear();
        release_url.clear();
        return kCheckFailed;
    }
}
