#include "common/win32_text.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(Win32ErrorText, SystemSentenceOrTheNumber) {
    const std::string missing = Win32ErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing.empty());
    EXPECT_EQ(missing.find("Win32 error"), std::string::npos) << missing;
    EXPECT_NE(missing.back(), '\n');
    EXPECT_NE(missing.back(), '\r');
    EXPECT_NE(missing.back(), ' ');
    EXPECT_EQ(Win32ErrorText(0xDEADBEEFu), "Win32 error 3735928559");
}

TEST(WideToUtf8, ConvertsIncludingNonAscii) {
    EXPECT_EQ(WideToUtf8(L""), "");
    EXPECT_EQ(WideToUtf8(L"abc"), "abc");
    EXPECT_EQ(WideToUtf8(L"\u00fc\u4e2d"), "\xc3\xbc\xe4\xb8\xad");
    EXPECT_EQ(WideToUtf8(std::wstring(L"a\0b", 3)), std::string("a\0b", 3));
}

TEST(Utf8Conversion, WhatCannotBeConvertedIsReplacedNotDropped) {
    EXPECT_EQ(WideToUtf8(std::wstring(L"a\xD800"
                                      L"b")),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(Utf8ToWide("a\xFF"
                         "b"),
              L"a\xFFFD"
              L"b");
}
