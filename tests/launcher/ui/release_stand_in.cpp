#include "tests/launcher/ui/release_stand_in.h"

#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <wincrypt.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kBrowserKey = "Software\\Wine\\WineBrowser";

std::string server_state_unix() {
    const char* state = std::getenv("ZELVOR_RELEASE_SERVER_STATE");
    return state ? state : "";
}

}  // namespace

std::string release_server_file(const std::string& name) {
    std::string path = "Z:" + server_state_unix() + "/" + name;
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
}

void answer_release_requests(int status, const std::string& body, int delay_ms) {
    WriteFileBytes(release_server_file("answer"),
                   std::to_string(status) + "\n" + std::to_string(delay_ms) + "\n" + body);
}

std::string release_body(const std::string& tag, const std::string& url) {
    return "{\"url\": \"https://localhost/x\", \"tag_name\": \"" + tag + "\", \"draft\": false, \"html_url\": \"" +
           url + "\", \"assets\": []}";
}

bool trust_release_server() {
    if (server_state_unix().empty()) return false;
    const std::string der = ReadFileBytes(release_server_file("ca.der"));
    return !der.empty() && CertAddEncodedCertificateToSystemStoreA("Root", reinterpret_cast<const BYTE*>(der.data()),
                                                                   static_cast<DWORD>(der.size()));
}

RecordingBrowser::RecordingBrowser() {
    const char* recorder = std::getenv("ZELVOR_URL_RECORDER");
    // The script runs outside Wine's environment handling: it reads the
    // record's path, state folder + "/opened_urls.txt", from the run's own.
    if (!recorder || !std::getenv("ZELVOR_URL_RECORD")) {
        ADD_FAILURE() << "ZELVOR_URL_RECORDER and ZELVOR_URL_RECORD are not set";
        return;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, kBrowserKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        ADD_FAILURE() << "cannot set the prefix's browser";
        return;
    }
    RegSetValueExA(key, "Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(recorder),
                   static_cast<DWORD>(std::strlen(recorder) + 1));
    RegCloseKey(key);
    DeleteFileA(release_server_file("opened_urls.txt").c_str());
}

RecordingBrowser::~RecordingBrowser() { RegDeleteKeyA(HKEY_CURRENT_USER, kBrowserKey); }

std::string RecordingBrowser::opened() const {
    const std::string record = release_server_file("opened_urls.txt");
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text = ReadFileBytes(record);
        if (!text.empty() && text.back() == '\n') break;
        Sleep(100);
    }
    DeleteFileA(record.c_str());
    return text;
}
