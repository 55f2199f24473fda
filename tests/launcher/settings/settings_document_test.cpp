#include "launcher/settings/settings_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string join(const std::vector<std::string>& lines, const std::string& end, bool last_end = true) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (last_end || i + 1 < lines.size()) text += end;
    }
    return text;
}

SettingsDocument loaded(const std::string& text) {
    SettingsDocument document;
    document.load_text(text);
    return document;
}

// Lines the launcher does not own, in every shape a hand-edited file may have.
const std::vector<std::string> foreign_file = {
    "# comment with \"quotes\" and 'apostrophes'",
    "",
    "   ",
    "\t# indented comment",
    "[display]",
    "  FullScreen   =   false   # keep me?",
    "game_only_key = 'single quoted \\\" value'",
    "other = \"double \\\\ quoted\"",
    "an ordinary line without equals",
    "MONITOR = 3",
    "[graphics]  # header comment",
    "monitor=4",
    "latin1 = \"caf\xe9 \xff\xfe\"",
    "\xc3\xa4\xc3\xb6 = unicode key",
    "trailing_blanks = 1 \t ",
    "= value without key",
    "# last comment",
};

struct LineEnding {
    const char* name;
    std::string end;
    bool last_line_ended;
};

class SettingsRoundTrip : public ::testing::TestWithParam<LineEnding> {};

TEST_P(SettingsRoundTrip, KeepsEveryLineItDoesNotOwnByteForByte) {
    const LineEnding& ending = GetParam();
    SettingsDocument document = loaded(join(foreign_file, ending.end, ending.last_line_ended));
    ASSERT_EQ(document.lines, foreign_file);

    document.set_bool("fullscreen", true);
    document.set_int("monitor", 2);
    document.set_string("log_level", "warn");

    std::vector<std::string> expected = foreign_file;
    expected[5] = "fullscreen = true";
    expected[11] = "monitor = 2";  // the last of the two monitor lines; line 9 stays
    // A missing key goes above the first table header; nothing but comments and blanks is above it.
    expected.insert(expected.begin() + 4, "log_level = \"warn\"");
    const std::string saved = document.to_text();
    EXPECT_EQ(saved, join(expected, "\r\n"));

    // A second cycle changes nothing.
    SettingsDocument again = loaded(saved);
    again.set_int("monitor", 2);
    EXPECT_EQ(again.to_text(), saved);
    EXPECT_EQ(again.key_index, document.key_index);
}

INSTANTIATE_TEST_SUITE_P(Endings, SettingsRoundTrip,
                         ::testing::Values(LineEnding{"CrLf", "\r\n", true}, LineEnding{"Lf", "\n", true},
                                           LineEnding{"CrLfLastUnended", "\r\n", false},
                                           LineEnding{"LfLastUnended", "\n", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsDocument, SplitsOnlyAtLineFeedAndDropsOneCarriageReturnBeforeIt) {
    const SettingsDocument document = loaded("a = 1\r\r\nb = 2\rc = 3\n\nlast\r");
    EXPECT_EQ(document.lines, (std::vector<std::string>{"a = 1\r", "b = 2\rc = 3", "", "last\r"}));
    EXPECT_EQ(document.get_string("b", "?"), "2\rc = 3");
    EXPECT_EQ(document.to_text(), "a = 1\r\r\nb = 2\rc = 3\r\n\r\nlast\r\r\n");
    EXPECT_EQ(loaded(document.to_text()).lines, document.lines);
}

TEST(SettingsDocument, EmptyTextGivesNoLinesAndLoadReplacesTheDocument) {
    SettingsDocument document = loaded("monitor = 2\n");
    document.load_text("");
    EXPECT_TRUE(document.lines.empty());
    EXPECT_TRUE(document.key_index.empty());
    EXPECT_EQ(document.get_int("monitor", 1), 1);
    EXPECT_EQ(document.to_text(), "");
}

TEST(SettingsDocument, IndexesOnlyKeyLinesAndTheLastOfEqualKeys) {
    const SettingsDocument document = loaded(
        "# vsync = false\n"
        "[vsync = false]\n"
        "vsync true\n"
        "  VSync = true\n"
        "[display]\n"
        "vsync = false\n"
        " = orphan\n");
    EXPECT_EQ(document.key_index, (std::map<std::string, size_t>{{"vsync", 5}, {"", 6}}));
    EXPECT_FALSE(document.get_bool("vsync", true));
    EXPECT_FALSE(document.get_bool("VSYNC", true));
}

TEST(SettingsDocument, WritingADuplicatedKeyRewritesOnlyItsLastLine) {
    SettingsDocument document = loaded("a = 1\nb = 2\nvsync = true\nc\nd\ne\nf\ng\nvsync = false\nh\n");
    EXPECT_FALSE(document.get_bool("vsync", true));
    document.set_bool("vsync", true);
    EXPECT_EQ(document.lines[2], "vsync = true");
    EXPECT_EQ(document.lines[8], "vsync = true");
    document.set_bool("vsync", false);
    EXPECT_EQ(document.lines[2], "vsync = true");
    EXPECT_EQ(document.lines[8], "vsync = false");
    EXPECT_EQ(document.lines.size(), 10u);
}

struct TypedRead {
    std::string value;  // the text after "key = "
    std::string as_string;
    std::optional<int32_t> as_int;  // nothing: the default
    std::optional<bool> as_bool;    // nothing: the default
};

TEST(SettingsDocument, TypedReads) {
    const TypedRead cases[] = {
        {"", "", std::nullopt, std::nullopt},
        {"\"1920x1080\"", "1920x1080", 1920, std::nullopt},
        {"1920x1080", "1920x1080", 1920, std::nullopt},
        {"'1920x1080'", "1920x1080", 1920, std::nullopt},
        {"\"\"", "", std::nullopt, std::nullopt},
        {"\"", "\"", std::nullopt, std::nullopt},
        {"\"a\\\"b\"", "a\"b", std::nullopt, std::nullopt},
        {"\"a\\\\b\"", "a\\b", std::nullopt, std::nullopt},
        {"\"\\\\\\\"\"", "\\\"", std::nullopt, std::nullopt},
        {"\"a\\tb\"", "a\\tb", std::nullopt, std::nullopt},
        {"\"end\\\"", "end\\", std::nullopt, std::nullopt},
        {"'it\\'s'", "it\\'s", std::nullopt, std::nullopt},
        {"'say \\\"hi\\\"'", "say \"hi\"", std::nullopt, std::nullopt},
        {"\"  spaced  \"", "  spaced  ", std::nullopt, std::nullopt},
        {"\"mixed'", "\"mixed'", std::nullopt, std::nullopt},
        {"2 # second screen", "2 # second screen", 2, std::nullopt},
        {"true  # note", "true  # note", std::nullopt, std::nullopt},
        {"a = b", "a = b", std::nullopt, std::nullopt},
        {"true", "true", std::nullopt, true},
        {"TRUE", "TRUE", std::nullopt, true},
        {"\"true\"", "true", std::nullopt, true},
        {"False", "False", std::nullopt, false},
        {"1", "1", 1, true},
        {"0", "0", 0, false},
        {"yes", "yes", std::nullopt, std::nullopt},
        {"60Hz", "60Hz", 60, std::nullopt},
        {"1.5", "1.5", 1, std::nullopt},
        {"0x10", "0x10", 0, std::nullopt},
        {"-42", "-42", -42, std::nullopt},
        {"+7", "+7", 7, std::nullopt},
        {"\" \t12\"", " \t12", 12, std::nullopt},
        {"- 5", "- 5", std::nullopt, std::nullopt},
        {"2147483647", "2147483647", 2147483647, std::nullopt},
        {"-2147483648", "-2147483648", INT32_MIN, std::nullopt},
        {"2147483648", "2147483648", std::nullopt, std::nullopt},
        {"-2147483649", "-2147483649", std::nullopt, std::nullopt},
        {"99999999999999999999", "99999999999999999999", std::nullopt, std::nullopt},
    };
    for (const TypedRead& c : cases) {
        SCOPED_TRACE("value text: " + c.value);
        const SettingsDocument document = loaded("Key = " + c.value + "\r\n");
        EXPECT_EQ(document.get_string("key", "default"), c.as_string);
        EXPECT_EQ(document.get_int("key", 77), c.as_int.value_or(77));
        EXPECT_EQ(document.get_bool("key", true), c.as_bool.value_or(true));
        EXPECT_EQ(document.get_bool("key", false), c.as_bool.value_or(false));
    }
}

TEST(SettingsDocument, MissingKeysReadTheirDefaults) {
    const SettingsDocument document = loaded("# resolution = 1\n[resolution]\n");
    EXPECT_EQ(document.get_string("resolution", "fallback"), "fallback");
    EXPECT_EQ(document.get_int("resolution", -5), -5);
    EXPECT_TRUE(document.get_bool("resolution", true));
}

struct TypedWrite {
    const char* name;
    std::string before;
    void (*write)(SettingsDocument&);
    std::string after;
};

TEST(SettingsDocument, TypedWrites) {
    const TypedWrite cases[] = {
        {"bool over mixed-case key with comment", "# top\r\nFullScreen = false # note\r\n",
         [](SettingsDocument& d) { d.set_bool("fullscreen", true); }, "# top\r\nfullscreen = true\r\n"},
        {"int on missing key goes above a trailing header", "a = 1\r\n[section]\r\n",
         [](SettingsDocument& d) { d.set_int("monitor", -12); }, "a = 1\r\nmonitor = -12\r\n[section]\r\n"},
        {"missing keys go after the last top-level key, in their order; a table's key stays in place",
         "a = 1\r\n\r\n# extras\r\n[extra]\r\nx = 1\r\n[more]\r\n",
         [](SettingsDocument& d) {
             d.set_int("monitor", 2);
             d.set_bool("vsync", true);
             d.set_int("x", 5);
             d.set_int("monitor", 3);
         },
         "a = 1\r\nmonitor = 3\r\nvsync = true\r\n\r\n# extras\r\n[extra]\r\nx = 5\r\n[more]\r\n"},
        {"an ordinary line is a top-level line", "no equals here\r\n# about t\r\n[t]\r\n",
         [](SettingsDocument& d) { d.set_int("monitor", 2); }, "no equals here\r\nmonitor = 2\r\n# about t\r\n[t]\r\n"},
        {"only comments above the header: directly before it", "# mine\r\n\r\n[extra]\r\n",
         [](SettingsDocument& d) { d.set_int("monitor", 2); }, "# mine\r\n\r\nmonitor = 2\r\n[extra]\r\n"},
        {"a file that opens with a header", "  [extra]\r\nx = 1\r\n",
         [](SettingsDocument& d) { d.set_int("monitor", 2); }, "monitor = 2\r\n  [extra]\r\nx = 1\r\n"},
        {"key below a header is rewritten in place", "[display]\r\n  monitor = \"3\"\r\n# end\r\n",
         [](SettingsDocument& d) { d.set_int("monitor", 0); }, "[display]\r\nmonitor = 0\r\n# end\r\n"},
        {"string escapes", "", [](SettingsDocument& d) { d.set_string("s", "a\tb\nc\rd\"e\\f"); },
         "s = \"a\\tb\\nc\\rd\\\"e\\\\f\"\r\n"},
        {"empty string", "", [](SettingsDocument& d) { d.set_string("keybind_a", ""); }, "keybind_a = \"\"\r\n"},
        {"raw text unchanged", "present_fsr_sharpness_reduction = '1'\r\n",
         [](SettingsDocument& d) { d.set_raw("present_fsr_sharpness_reduction", "0.0"); },
         "present_fsr_sharpness_reduction = 0.0\r\n"},
        {"appended keys keep their first-write order", "",
         [](SettingsDocument& d) {
             d.set_int("b", 2147483647);
             d.set_bool("a", false);
             d.set_int("b", INT32_MIN);
         },
         "b = -2147483648\r\na = false\r\n"},
    };
    for (const TypedWrite& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsDocument document = loaded(c.before);
        c.write(document);
        EXPECT_EQ(document.to_text(), c.after);
        EXPECT_EQ(loaded(document.to_text()).key_index, document.key_index);
    }
}

TEST(SettingsDocument, StringsReadBackExceptForTheUndecodedControlEscapes) {
    SettingsDocument document;
    document.set_string("path", "C:\\Games\\\"Velmora\" \\");
    document.set_string("binding", "S, Space");
    document.set_string("tabbed", "a\tb");
    const SettingsDocument reread = loaded(document.to_text());
    EXPECT_EQ(reread.get_string("path", ""), "C:\\Games\\\"Velmora\" \\");
    EXPECT_EQ(reread.get_string("binding", ""), "S, Space");
    EXPECT_EQ(reread.get_string("tabbed", ""), "a\\tb");
}

TEST(SettingsText, Escape) {
    EXPECT_EQ(escape_value("plain \xe9 'x'"), "plain \xe9 'x'");
    EXPECT_EQ(escape_value("\\\"\t\n\r"), "\\\\\\\"\\t\\n\\r");
}

}  // namespace
