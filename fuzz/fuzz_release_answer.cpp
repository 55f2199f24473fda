// Arbitrary bytes as the release service's answer. Two views of one input:
// the bytes as the body itself, read the way the check reads it, and the bytes
// cut into pieces placed around a "tag_name" key, whose value the search must
// then find exactly. Versions must survive a reprint, agree with what "%d.%d.%d"
// reads, and the shown texts and the result file must keep their shape.

#include "launcher/services/update_check.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// A failed check names its line in the finding's report.
void require(bool condition, int line = __builtin_LINE()) {
    if (condition) return;
    std::fprintf(stderr, "%s:%d: check failed\n", __FILE__, line);
    std::abort();
}

std::string without(std::string text, std::string_view drop) {
    std::erase_if(text, [drop](char c) { return drop.find(c) != std::string_view::npos; });
    return text;
}

bool has_long_digit_run(std::string_view text) {
    size_t run = 0;
    for (const char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run >= 10) return true;
    }
    return false;
}

std::string reprinted(const Version& version) {
    char text[64];
    std::snprintf(text, sizeof text, "v%d.%d.%d", static_cast<int>(version.major), static_cast<int>(version.minor),
                  static_cast<int>(version.patch));
    return text;
}

void check_version(std::string_view text) {
    const Version version = parse_version(text);
    require(parse_version(reprinted(version)) == version);

    // The C library's reading is the reference wherever it is defined: no
    // number that could overflow an int.
    if (!has_long_digit_run(text)) {
        std::string_view rest = text;
        if (!rest.empty() && (rest[0] == 'v' || rest[0] == 'V')) rest.remove_prefix(1);
        int major = 0, minor = 0, patch = 0;
        std::sscanf(std::string(rest).c_str(), "%d.%d.%d", &major, &minor, &patch);
        require(version == Version{major, minor, patch});
    }
}

void check_texts(std::string_view tag, std::string_view url) {
    const int32_t result = compare_release_tag(tag);
    if (tag.empty()) {
        require(result == kCheckFailed);
    } else {
        require(result == (parse_version(tag) > parse_version(launcher_version) ? kUpdateAvailable : kUpToDate));
    }

    const std::string label = version_label_text(result, tag);
    require(label.starts_with(std::string("Version ") + launcher_version));
    if (result == kUpdateAvailable || (result == kUpToDate && !tag.empty())) {
        require(label.find(tag) != std::string::npos);
    }
    require(update_banner_text(tag).find(tag) != std::string::npos);

    const std::string page = release_page_to_open(url);
    require(page.starts_with("https://"));
    require(page == url || page == kFixedReleasePage);

    // Four lines each ended by CR LF, as long as the answer's texts hold no
    // line ends of their own.
    const std::string file = update_result_file_text(result, tag, url);
    require(file.ends_with("\r\n"));
    if (tag.find_first_of("\r\n") == std::string_view::npos && url.find_first_of("\r\n") == std::string_view::npos) {
        require(std::count(file.begin(), file.end(), '\n') == 4 && std::count(file.begin(), file.end(), '\r') == 4);
        require(file.find("\r\nlatest=" + std::string(tag) + "\r\nurl=" + std::string(url) + "\r\n") !=
                std::string::npos);
    }
}

// The body as it came: what the search returns is quote-free text of the body,
// and only a body naming the key gives anything.
std::string check_body(std::string_view body, std::string_view key) {
    const std::string value = extract_json_string(body, key);
    require(value.find('"') == std::string::npos);
    require(body.find(value) != std::string_view::npos);
    if (!value.empty()) require(body.find("\"" + std::string(key) + "\"") != std::string_view::npos);
    return value;
}

// An answer built around the key: no quote before it, no colon between it and
// its colon, no quote between the colon and the value. The value must come
// back unchanged, whatever follows it.
void check_built_answer(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string before = without(input.ConsumeRandomLengthString(), "\"");
    const std::string to_colon = without(input.ConsumeRandomLengthString(), ":");
    const std::string to_value = without(input.ConsumeRandomLengthString(), "\"");
    const std::string value = without(input.ConsumeRandomLengthString(), "\"");
    const std::string after = input.ConsumeRemainingBytesAsString();
    const std::string body = before + "\"tag_name\"" + to_colon + ":" + to_value + "\"" + value + "\"" + after;
    require(extract_json_string(body, "tag_name") == value);
    // A key that only ends like the real one is another key.
    const std::string other = before + "\"xtag_name\"" + without(to_colon, "\"") + ":\"" + value + "\"";
    require(extract_json_string(other, "tag_name").empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::string tag = check_body(body, "tag_name");
    const std::string url = check_body(body, "html_url");
    check_version(tag);
    check_version(body);
    check_texts(tag, url);
    check_built_answer(data, size);
    return 0;
}
