/*
 * Checks which folder must be created before a file is written: the text before the last slash or
 * backslash.
 */
#include "installer/toolchain/parent_dir.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ParentDirToCreate, Table) {
    // A remainder under three characters gives nothing, so "C:" from "C:\file.bin" is never
    // created; "ab" falls under the same rule, while "abc" is returned.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"C:\\Users\\me\\AppData\\Local\\Zelvor\\downloads\\llvm.exe",
         "C:\\Users\\me\\AppData\\Local\\Zelvor\\downloads"},
        {"C:/data/mixed\\file.bin", "C:/data/mixed"},
        {"C:\\dir\\sub/file.bin", "C:\\dir\\sub"},
        {"C:\\dir\\", "C:\\dir"},
        {"ab\\x", std::nullopt},
        {"abc\\x", "abc"},
        {"C:\\file.bin", std::nullopt},
        {"C:/file.bin", std::nullopt},
        {"\\file", std::nullopt},
        {"a\\b", std::nullopt},
        {"file.bin", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ParentDirToCreate(path), expected);
    }
}
