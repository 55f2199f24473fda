#pragma once
// The HTTPS stand-in for the release service (tests/support/release_test_server.py
// on 127.0.0.1:443, started by the release_server fixture) as the launcher's
// tests use it: a launcher whose settings hold kLocalReleaseHost asks it, and
// it answers every request from a file in its state folder, which the
// variable ZELVOR_RELEASE_SERVER_STATE names.

#include <string>

inline const std::string kLocalReleaseHost = "update_api_host = \"localhost\"\r\n";

// A file in the server's state folder, as a Windows path (Wine's Z: drive).
std::string release_server_file(const std::string& name);
// What the server answers from now on: the status, after a delay, with the body.
void answer_release_requests(int status, const std::string& body, int delay_ms = 0);
// The body of an answer naming a release: its tag and its web page.
std::string release_body(const std::string& tag, const std::string& url);
// Adds the server's test CA to the trusted roots of this run's prefix, where it stays.
bool trust_release_server();

// While it lives, the prefix's web browser is the script that
// ZELVOR_URL_RECORDER names, which notes the addresses it is asked to open in
// the server's state folder (ZELVOR_URL_RECORD) instead of opening them.
class RecordingBrowser {
public:
    RecordingBrowser();
    ~RecordingBrowser();
    RecordingBrowser(const RecordingBrowser&) = delete;
    RecordingBrowser& operator=(const RecordingBrowser&) = delete;

    // The addresses noted since the last call, each ended by a line feed,
    // once the first has come (up to ten seconds); empty when none came.
    std::string opened() const;
};
