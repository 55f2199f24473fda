// Arbitrary URL and Location pairs through the URL parser and the redirect
// resolution: nothing may crash or read out of bounds, and the results keep
// their shape. Input: the current URL, a line feed, the Location value.

#include "installer/toolchain/url.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckParse(const std::string& url) {
    ParsedUrl parsed;
    std::string error;
    if (ParseUrl(url, parsed, error)) {
        if (parsed.host.empty() || parsed.host.find_first_of("/:") != std::string::npos) std::abort();
        if (parsed.path.empty() || parsed.path[0] != '/') std::abort();
    } else if (error.empty() || error.compare(error.size() - url.size(), url.size(), url) != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string current = input.substr(0, split);
    const std::string location = split == std::string::npos ? std::string() : input.substr(split + 1);

    CheckParse(current);
    const std::string next = ResolveRedirect(current, location);
    // Every form of Location ends the URL it resolves to.
    if (next.size() < location.size() || next.compare(next.size() - location.size(), location.size(), location) != 0) {
        std::abort();
    }
    CheckParse(next);
    const int redirectsLeft = static_cast<int>(size % 3);
    const RedirectHop hop = NextRedirectHop(current, location, redirectsLeft);
    if (redirectsLeft > 0 ? hop.nextUrl != next || !hop.error.empty() : hop.error.empty()) std::abort();
    return 0;
}
