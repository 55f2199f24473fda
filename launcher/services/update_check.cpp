#include "launcher/services/update_check.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// One "%d" conversion: blanks skipped, a sign, then digits. A number too large
// for 32 bits stays at the largest value instead of overflowing.
bool read_number(std::string_view& text, int32_t& value) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    const size_t digits = at;
    int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = std::min<int64_t>(magnitude * 10 + (text[at] - '0'), int64_t{1} << 31);
    }
    if (at == digits) return false;
    const int64_t signed_value = negative ? -magnitude : magnitude;
    value = static_cast<int32_t>(
        std::clamp<int64_t>(signed_value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    text.remove_prefix(at);
    return true;
}

}  // namespace

std::string extract_json_string(std::string_view body, std::string_view key) {
    const std::string needle = "\"" + std::string(key) + "\"";
    const size_t found = body.find(needle);
    if (found == std::string_view::npos) return {};
    const size_t colon = body.find(':', found + needle.size());
    if (colon == std::string_view::npos) return {};
    const size_t open = body.find('"', colon + 1);
    if (open == std::string_view::npos) return {};
    const size_t close = body.find('"', open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(body.substr(open + 1, close - open - 1));
}

Version parse_version(std::string_view text) {
    if (!text.empty() && (text[0] == 'v' || text[0] == 'V')) text.remove_prefix(1);
    // As "%d.%d.%d" reads it: each number after the first needs its dot.
    Version version;
    if (!read_number(text, version.major) || !text.starts_with('.')) return version;
    text.remove_prefix(1);
    if (!read_number(text, version.minor) || !text.starts_with('.')) return version;
    text.remove_prefix(1);
    read_number(text, version.patch);
    return version;
}

int32_t compare_release_tag(std::string_view tag) {
    if (tag.empty()) return kCheckFailed;
    return parse_version(tag) > parse_version(launcher_version) ? kUpdateAvailable : kUpToDate;
}

std::string version_label_text(int32_t result, std::string_view latest_tag) {
    std::string text = std::string("Version ") + launcher_version;
    switch (result) {
    case kUpdateChecking: text += "  |  Checking for updates..."; break;
    case kUpToDate:
        text += "  |  Up to date";
        if (!latest_tag.empty()) text.append(" (latest ").append(latest_tag).append(")");
        break;
    case kUpdateAvailable: text.append("  |  Update available: ").append(latest_tag); break;
    case kCheckFailed: text += "  |  Could not check for updates"; break;
    default: break;
    }
    return text;
}

std::string update_banner_text(std::string_view latest_tag) {
    return "Update available: " + std::string(latest_tag) + " (you have " + launcher_version +
           ") - click to open the release page.";
}

namespace {

// The characters an address may hold unescaped (unreserved and reserved ones, and "%" for escapes).
bool is_url_character(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

}  // namespace

std::string release_page_to_open(std::string_view release_url) {
    const std::string_view base = kProjectReleases;
    const bool own = release_url.starts_with(base) &&
                     (release_url.size() == base.size() ||
                      std::string_view("/?#").find(release_url[base.size()]) != std::string_view::npos);
    if (own && std::all_of(release_url.begin(), release_url.end(), is_url_character)) return std::string(release_url);
    return kFixedReleasePage;
}

std::string update_result_file_text(int32_t result, std::string_view latest_tag, std::string_view release_url) {
    const char* word = result == kUpToDate          ? "up_to_date"
                       : result == kUpdateAvailable ? "update_available"
                                                    : "check_failed";
    return std::string("state=") + word + "\r\ncurrent=" + launcher_version + "\r\nlatest=" + std::string(latest_tag) +
           "\r\nurl=" + std::string(release_url) + "\r\n";
}
