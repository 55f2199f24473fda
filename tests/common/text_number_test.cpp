#include "common/text_number.h"

#include <gtest/gtest.h>

TEST(ParseLeadingInt32, ReadsLikeStrtolAndRejectsWhatItCannotHold) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    const Case cases[] = {
        {"6", 6},
        {"6x", 6},
        {"  \t-2", -2},
        {"+17 jobs", 17},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"x6", std::nullopt},
        {"-", std::nullopt},
        {"+-3", std::nullopt},
        {"- 3", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseLeadingInt32(c.text), c.expected) << '"' << c.text << '"';
}
