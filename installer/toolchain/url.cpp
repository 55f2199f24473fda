#include "installer/toolchain/url.h"

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The digits right after the colon, stopping at the first non-digit; no
// digits give 0. Kept modulo 2^16 while reading, which equals truncating the
// whole number to 16 bits and cannot overflow on a long run of digits.
uint16_t LeadingPort(const std::string& text) {
    uint32_t port = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        port = (port * 10 + static_cast<uint32_t>(c - '0')) & 0xFFFFu;
    }
    return static_cast<uint16_t>(port);
}

}  // namespace

bool ParseUrl(const std::string& url, ParsedUrl& parsed, std::string& error) {
    std::string rest;
    if (StartsWith(url, "https://")) {
        parsed.secure = true;
        rest = url.substr(8);
    } else if (StartsWith(url, "http://")) {
        parsed.secure = false;
        rest = url.substr(7);
    } else {
        error = "Unsupported URL scheme: " + url;
        return false;
    }

    const size_t slash = rest.find('/');
    const std::string hostPart = rest.substr(0, slash);
    parsed.path = slash == std::string::npos ? "/" : rest.substr(slash);

    const size_t colon = hostPart.find(':');
    parsed.host = hostPart.substr(0, colon);
    if (colon == std::string::npos) {
        parsed.port = parsed.secure ? 443 : 80;
    } else {
        parsed.port = LeadingPort(hostPart.substr(colon + 1));
    }

    if (parsed.host.empty()) {
        error = "URL has no host: " + url;
        return false;
    }
    return true;
}

std::string ResolveRedirect(const std::string& currentUrl, const std::string& location) {
    if (StartsWith(location, "http://") || StartsWith(location, "https://")) return location;
    const size_t schemeEnd = currentUrl.find("://");
    if (currentUrl.size() <= 2 || schemeEnd == std::string::npos) return location;
    if (StartsWith(location, "//")) return currentUrl.substr(0, schemeEnd + 1) + location;
    if (StartsWith(location, "/")) {
        const size_t originEnd = currentUrl.find('/', schemeEnd + 3);
        return currentUrl.substr(0, originEnd) + location;
    }
    // "://" holds a slash, so there always is a last one.
    return currentUrl.substr(0, currentUrl.rfind('/') + 1) + location;
}

bool IsRedirectStatus(uint32_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

RedirectHop NextRedirectHop(const std::string& url, const std::optional<std::string>& location, int redirectsLeft) {
    if (!location) return {{}, "HTTP redirect without a Location header: " + url};
    if (redirectsLeft <= 0) return {{}, "Too many HTTP redirects for " + url};
    return {ResolveRedirect(url, *location), {}};
}
