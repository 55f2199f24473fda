#pragma once
// Whether a newer release of the port exists: the release service's answer
// read as text, the version comparison, and the texts that show the outcome.
//
// check_latest_release (Windows) asks the release service for the latest
// release over HTTPS and returns one of the result codes below; the window
// shows the outcome through version_label_text and the banner, and the
// headless "--check-update" run writes update_result_file_text.

#include "common/package_version.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr const char* launcher_version = ZELVOR_VERSION_TEXT;

// Result codes of a check. 0 lives only in the shared state: no result yet,
// or a new check has been started.
inline constexpr int32_t kUpdateChecking = 0;
inline constexpr int32_t kUpToDate = 1;
inline constexpr int32_t kUpdateAvailable = 2;
inline constexpr int32_t kCheckFailed = 3;

inline constexpr const char* kReleaseQueryPath = "/repos/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/latest";
// Opened by the banner when the last check gave no address of the project's releases.
inline constexpr const char* kFixedReleasePage =
    "https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/latest";
// Every release page the banner opens lies below this address.
inline constexpr const char* kProjectReleases = "https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases";
// The most of the release service's answer that is read; a longer one is the check's failure.
inline constexpr size_t kMaxReleaseAnswerBytes = 1 << 20;

// The text between the first pair of double quotes after the first ':' that
// follows "key" (quoted); empty when any of them is missing. No JSON parsing:
// escapes are not decoded.
std::string extract_json_string(std::string_view body, std::string_view key);

struct Version {
    int32_t major = 0;
    int32_t minor = 0;
    int32_t patch = 0;

    auto operator<=>(const Version&) const = default;
};

// One leading "v" or "V" dropped, then up to three numbers read as "%d.%d.%d";
// numbers not reached stay 0.
Version parse_version(std::string_view text);

// 3 for an empty tag, 2 when the tag's version is newer than launcher_version, else 1.
int32_t compare_release_tag(std::string_view tag);

// "Version v0.8" and the outcome of the check.
std::string version_label_text(int32_t result, std::string_view latest_tag);

// "Update available: <tag> (you have v0.8) - click to open the release page."
std::string update_banner_text(std::string_view latest_tag);

// The address the banner opens: the release page when it is the project's
// own releases address on github.com (kProjectReleases, alone or followed by
// "/", "?" or "#") made only of URL characters, else the fixed latest-release
// page. The shell opens whatever it is given, a program too.
std::string release_page_to_open(std::string_view release_url);

// The four CR LF lines of update_check_result.txt.
std::string update_result_file_text(int32_t result, std::string_view latest_tag, std::string_view release_url);

// Windows: the query itself. Both outputs are emptied first and then hold
// what the answer gave, also when the result is 3. An answer longer than
// kMaxReleaseAnswerBytes and any exception are the result 3.
[[nodiscard]] int32_t check_latest_release(const std::string& api_host, std::string& tag, std::string& release_url);
