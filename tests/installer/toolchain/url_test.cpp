#include "installer/toolchain/url.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ParseCase {
    std::string url;
    bool ok;
    bool secure;
    std::string host;
    uint16_t port;
    std::string path;
    std::string error;
};

}  // namespace

TEST(ParseUrl, Table) {
    const std::vector<ParseCase> cases = {
        {"http://example.com", true, false, "example.com", 80, "/", ""},
        {"https://example.com", true, true, "example.com", 443, "/", ""},
        {"https://example.com/", true, true, "example.com", 443, "/", ""},
        {"https://host:8443/dir/file.zip?x=1&y=:2", true, true, "host", 8443, "/dir/file.zip?x=1&y=:2", ""},
        {"http://host:/file", true, false, "host", 0, "/file", ""},
        {"http://host:12ab/file", true, false, "host", 12, "/file", ""},
        {"http://host:65536/", true, false, "host", 0, "/", ""},
        {"http://host:65537/", true, false, "host", 1, "/", ""},
        // 10^20 - 1 truncated to 16 bits.
        {"http://host:99999999999999999999/", true, false, "host", 65535, "/", ""},
        {"http://host?q=/a", true, false, "host?q=", 80, "/a", ""},
        {"http://h\xC3\xA9st/\xE2\x82\xAC", true, false, "h\xC3\xA9st", 80, "/\xE2\x82\xAC", ""},
        {"http:///file", false, false, "", 0, "", "URL has no host: http:///file"},
        {"https://", false, false, "", 0, "", "URL has no host: https://"},
        {"http://:8080/file", false, false, "", 0, "", "URL has no host: http://:8080/file"},
        {"HTTP://example.com/", false, false, "", 0, "", "Unsupported URL scheme: HTTP://example.com/"},
        {"Https://example.com/", false, false, "", 0, "", "Unsupported URL scheme: Https://example.com/"},
        {"ftp://example.com/", false, false, "", 0, "", "Unsupported URL scheme: ftp://example.com/"},
        {"http:/example.com", false, false, "", 0, "", "Unsupported URL scheme: http:/example.com"},
        {"", false, false, "", 0, "", "Unsupported URL scheme: "},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.url);
        ParsedUrl parsed;
        std::string error;
        ASSERT_EQ(ParseUrl(c.url, parsed, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed.secure, c.secure);
            EXPECT_EQ(parsed.host, c.host);
            EXPECT_EQ(parsed.port, c.port);
            EXPECT_EQ(parsed.path, c.path);
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(error, c.error);
        }
    }
}

TEST(ResolveRedirect, Table) {
    const std::string current = "https://host:8443/dir/sub/file.zip?q=1";
    const std::vector<std::pair<std::string, std::string>> cases = {
        // Absolute: replaces everything, whatever the current URL is.
        {"http://other/x", "http://other/x"},
        {"https://other:1/x", "https://other:1/x"},
        // Two leading slashes keep only the scheme.
        {"//cdn.example/a/b", "https://cdn.example/a/b"},
        // One leading slash keeps scheme, host and port.
        {"/top?x=1", "https://host:8443/top?x=1"},
        // Relative: replaces the last segment (the query's slash-free tail goes with it).
        {"other.zip", "https://host:8443/dir/sub/other.zip"},
        {"../up", "https://host:8443/dir/sub/../up"},
        {"", "https://host:8443/dir/sub/"},
        // A capitalised scheme is not absolute, so it counts as relative.
        {"HTTP://x/y", "https://host:8443/dir/sub/HTTP://x/y"},
    };
    for (const auto& [location, expected] : cases) {
        SCOPED_TRACE(location);
        EXPECT_EQ(ResolveRedirect(current, location), expected);
    }
}

TEST(ResolveRedirect, CurrentUrlShapes) {
    // A query holding a slash moves the "last segment".
    EXPECT_EQ(ResolveRedirect("http://h/a?p=x/y", "z"), "http://h/a?p=x/z");
    // No path: the origin is the whole URL; a relative value lands after the scheme's slashes.
    EXPECT_EQ(ResolveRedirect("http://h:81", "/p"), "http://h:81/p");
    EXPECT_EQ(ResolveRedirect("http://h:81", "p"), "http://p");
    EXPECT_EQ(ResolveRedirect("http://h:81", "//g/p"), "http://g/p");
    // Too short or without "://": the Location value is taken as it is.
    EXPECT_EQ(ResolveRedirect("ab", "/p"), "/p");
    EXPECT_EQ(ResolveRedirect("", "p"), "p");
    EXPECT_EQ(ResolveRedirect("host/dir/file", "other"), "other");
    EXPECT_EQ(ResolveRedirect("ab", "https://x/"), "https://x/");
}

TEST(IsRedirectStatus, TheStatusesThatSendTheClientToTheirLocation) {
    struct Case {
        uint32_t status;
        bool redirect;
        const char* meaning;
    };
    const Case cases[] = {
        {200, false, "OK"},
        {204, false, "No Content"},
        {206, false, "Partial Content"},
        {300, false, "Multiple Choices: the client picks, nothing to follow"},
        {301, true, "Moved Permanently"},
        {302, true, "Found"},
        {303, true, "See Other"},
        {304, false, "Not Modified: an answer to a conditional request, without Location"},
        {305, false, "Use Proxy: deprecated, never followed"},
        {306, false, "unused"},
        {307, true, "Temporary Redirect"},
        {308, true, "Permanent Redirect"},
        {309, false, "unassigned"},
        {399, false, "unassigned"},
        {404, false, "Not Found"},
        {500, false, "Internal Server Error"},
        {0, false, "no status read"},
        {3010, false, "not an HTTP status"},
    };
    for (const Case& c : cases) EXPECT_EQ(IsRedirectStatus(c.status), c.redirect) << c.status << " " << c.meaning;
}

TEST(NextRedirectHop, FollowsWhileRedirectsAreLeft) {
    const RedirectHop hop = NextRedirectHop("http://h/a/b", std::string("c"), 1);
    EXPECT_EQ(hop.nextUrl, "http://h/a/c");
    EXPECT_EQ(hop.error, "");

    const RedirectHop spent = NextRedirectHop("http://h/a/b", std::string("c"), 0);
    EXPECT_EQ(spent.error, "Too many HTTP redirects for http://h/a/b");
    EXPECT_EQ(spent.nextUrl, "");

    // A missing Location is reported before the limit is looked at.
    EXPECT_EQ(NextRedirectHop("http://h/a", std::nullopt, 0).error,
              "HTTP redirect without a Location header: http://h/a");
    EXPECT_EQ(NextRedirectHop("http://h/a", std::nullopt, 6).error,
              "HTTP redirect without a Location header: http://h/a");
    // An empty header that was read is a Location all the same.
    EXPECT_EQ(NextRedirectHop("http://h/a/b", std::string(), 3).nextUrl, "http://h/a/");
}

TEST(NextRedirectHop, ChainOfSixIsFollowedAndTheSeventhFails) {
    // A server whose /hop/N answers with a redirect to hop N+1 up to `redirects`,
    // driven the way HttpDownload drives it: one hop per response, the limit counting down.
    const auto run = [](int redirects, int limit) {
        std::string url = "http://h/hop/0";
        int served = 0;
        while (served < redirects) {
            const RedirectHop hop = NextRedirectHop(url, std::to_string(served + 1), limit);
            if (!hop.error.empty()) return hop.error;
            url = hop.nextUrl;
            ++served;
            --limit;
        }
        return "200 from " + url;
    };
    EXPECT_EQ(run(6, 6), "200 from http://h/hop/6");
    EXPECT_EQ(run(7, 6), "Too many HTTP redirects for http://h/hop/6");
    EXPECT_EQ(run(1, 0), "Too many HTTP redirects for http://h/hop/0");
    EXPECT_EQ(run(0, 0), "200 from http://h/hop/0");
}
