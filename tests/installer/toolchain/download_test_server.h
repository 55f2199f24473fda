#pragma once
// The local HTTP server of the download tests (tests/support/http_test_server.py),
// started by a ctest fixture that names its state folder in ZELVOR_HTTP_SERVER_STATE.

#include <cstdint>
#include <string>

// "http://127.0.0.1:<port>" + target.
std::string ServerUrl(const std::string& target);

// How many requests for exactly this target (path and query) reached the server.
int ServerRequestCount(const std::string& target);

// The server's body bytes [0, count): byte i is i % 251.
std::string BodyBytes(size_t count);

// A URL on 127.0.0.1 where nothing listens.
std::string ClosedPortUrl(const std::string& target);
