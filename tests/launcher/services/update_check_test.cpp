#include "launcher/services/update_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ExtractJsonString, FindsTheFirstQuotedTextAfterTheKeysColon) {
    const std::string body =
        R"({"url": "https://api.example/1", "tag_name" : "v0.9", "html_url":"https://host/r/v0.9", "n": 5, "m": "x"})";
    EXPECT_EQ(extract_json_string(body, "tag_name"), "v0.9");
    EXPECT_EQ(extract_json_string(body, "html_url"), "https://host/r/v0.9");
    EXPECT_EQ(extract_json_string(body, "n"), "m") << "a number value gives the next quoted text";
    EXPECT_EQ(extract_json_string(body, "missing"), "");
    EXPECT_EQ(extract_json_string(R"({"tag_name": "a\"b"})", "tag_name"), "a\\") << "escapes are not decoded";
    EXPECT_EQ(extract_json_string(R"({"tag_name": ""})", "tag_name"), "");
    for (const char* broken : {R"({"tag_name")", R"({"tag_name": )", R"({"tag_name": "open)"}) {
        EXPECT_EQ(extract_json_string(broken, "tag_name"), "") << broken;
    }
}

TEST(ParseVersion, ReadsUpToThreeNumbers) {
    struct Case {
        const char* text;
        Version version;
    };
    const Case cases[] = {
        {"v0.8", {0, 8, 0}},
        {"V0.10", {0, 10, 0}},
        {"1.0", {1, 0, 0}},
        {"v0.8.1", {0, 8, 1}},
        {"latest", {0, 0, 0}},
        {"", {0, 0, 0}},
        {"vv1.2", {0, 0, 0}},
        {"2", {2, 0, 0}},
        {"1.2.3.4", {1, 2, 3}},
        {"1.x.3", {1, 0, 0}},
        {"v 1. 2", {1, 2, 0}},
        {"-1.5", {-1, 5, 0}},
        {"99999999999.1", {2147483647, 1, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_version(c.text), c.version) << c.text;
}

TEST(CompareReleaseTag, NewerOnlyWhenTheTripleIsGreater) {
    struct Case {
        const char* tag;
        int32_t result;
    };
    const Case cases[] = {
        {"v0.8", kUpToDate},   {"v0.8.1", kUpdateAvailable}, {"v0.9", kUpdateAvailable}, {"1.0", kUpdateAvailable},
        {"v0.7.9", kUpToDate}, {"V0.10", kUpdateAvailable},  {"latest", kUpToDate},      {"", kCheckFailed},
    };
    for (const Case& c : cases) EXPECT_EQ(compare_release_tag(c.tag), c.result) << c.tag;
}

TEST(UpdateTexts, LabelBannerPageAndResultFile) {
    EXPECT_EQ(version_label_text(kUpdateChecking, "v9"), "Version v0.8  |  Checking for updates...");
    EXPECT_EQ(version_label_text(kUpToDate, "v0.8"), "Version v0.8  |  Up to date (latest v0.8)");
    EXPECT_EQ(version_label_text(kUpToDate, ""), "Version v0.8  |  Up to date");
    EXPECT_EQ(version_label_text(kUpdateAvailable, "v0.9"), "Version v0.8  |  Update available: v0.9");
    EXPECT_EQ(version_label_text(kCheckFailed, "v0.9"), "Version v0.8  |  Could not check for updates");
    EXPECT_EQ(version_label_text(7, "v0.9"), "Version v0.8");

    EXPECT_EQ(update_banner_text("v0.9"), "Update available: v0.9 (you have v0.8) - click to open the release page.");

    const std::string releases = "https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases";
    for (const std::string& own :
         {releases, releases + "/tag/v0.9", releases + "/tag/v0.9?x=%20#notes", releases + "#a"}) {
        EXPECT_EQ(release_page_to_open(own), own);
    }
    for (const std::string& other : std::vector<std::string>{
             "", "https://host/r", "http://host/r", "file:///c:/x", "javascript:x",
             "http://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases",
             "https://github.com/Tavrosk/Other/releases", releases + "x", releases + ".evil.example/",
             "https://github.com.evil.example/Tavrosk/Korvel_Velmora_2010_PC_Port/releases",
             "HTTPS://GITHUB.COM/Tavrosk/Korvel_Velmora_2010_PC_Port/releases", releases + "/tag/v0.9 calc.exe",
             releases + "/tag/\"v0.9\"", releases + "/tag/\xe9", releases + "/tag/v0.9\r\n", releases + "/<x>",
             releases + "/tag/v0.9\\..\\x", releases + std::string("/\0x", 3)}) {
        EXPECT_EQ(release_page_to_open(other), kFixedReleasePage) << other;
    }

    EXPECT_EQ(update_result_file_text(kUpToDate, "v0.8", "https://h/r"),
              "state=up_to_date\r\ncurrent=v0.8\r\nlatest=v0.8\r\nurl=https://h/r\r\n");
    EXPECT_EQ(update_result_file_text(kUpdateAvailable, "v0.9", ""),
              "state=update_available\r\ncurrent=v0.8\r\nlatest=v0.9\r\nurl=\r\n");
    EXPECT_EQ(update_result_file_text(kCheckFailed, "", ""),
              "state=check_failed\r\ncurrent=v0.8\r\nlatest=\r\nurl=\r\n");
}
