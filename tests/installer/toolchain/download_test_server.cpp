#include "tests/installer/toolchain/download_test_server.h"

#include "installer/toolchain/http_download.h"
#include "tests/support/win_test_support.h"

#include <winsock2.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::string ServerPort() {
    static const std::string port = [] {
        const char* state = std::getenv("ZELVOR_HTTP_SERVER_STATE");
        if (!state) {
            ADD_FAILURE() << "ZELVOR_HTTP_SERVER_STATE is not set: run these tests through ctest";
            return std::string("1");
        }
        std::string text = ReadFileBytes(std::string(state) + "\\port");
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.empty()) ADD_FAILURE() << "no port file in " << state;
        return text;
    }();
    return port;
}

std::string QueryEscape(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

std::string ServerUrl(const std::string& target) { return "http://127.0.0.1:" + ServerPort() + target; }

int ServerRequestCount(const std::string& target) {
    TempDir dir;
    DownloadResult result;
    const std::string file = dir / "count.txt";
    if (!HttpDownload(ServerUrl("/__count?target=" + QueryEscape(target)), file, {}, nullptr, result, 0)) {
        ADD_FAILURE() << "request count failed: " << result.error;
        return -1;
    }
    return std::atoi(ReadFileBytes(file).c_str());
}

std::string BodyBytes(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

std::string ClosedPortUrl(const std::string& target) {
    // Bind a free port and let it go again: nothing listens there afterwards.
    WSADATA data{};
    WSAStartup(MAKEWORD(2, 2), &data);
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    closesocket(probe);
    WSACleanup();
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + target;
}
