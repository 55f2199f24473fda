#pragma once
// URL splitting and redirect targets for the downloader. UTF-8 text in and
// out: the separators are ASCII, so splitting the UTF-8 form gives the same
// parts as splitting its UTF-16 form, which only the WinHTTP calls need.

#include <cstdint>
#include <optional>
#include <string>

struct ParsedUrl {
    bool secure = false;
    std::string host;
    uint16_t port = 0;
    std::string path;  // from the first "/" after the host, query included; "/" when absent
};

// Splits an "http://" or "https://" URL (scheme case-sensitive). On failure
// `error` names the URL and `parsed` is unspecified.
[[nodiscard]] bool ParseUrl(const std::string& url, ParsedUrl& parsed, std::string& error);

// The absolute URL a Location value sends a request for `currentUrl` to.
std::string ResolveRedirect(const std::string& currentUrl, const std::string& location);

bool IsRedirectStatus(uint32_t status);

// What a redirect response from `url` leads to: the next URL to fetch, or the
// error that ends the download. `location` is nullopt when the header could not be read.
struct RedirectHop {
    std::string nextUrl;
    std::string error;
};
RedirectHop NextRedirectHop(const std::string& url, const std::optional<std::string>& location, int redirectsLeft);
