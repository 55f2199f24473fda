#include "tools/extract-xiso/entry_name.h"

#include <gtest/gtest.h>

#include <vector>

TEST(EntryName, NamesThatStayInsideTheTargetAreAccepted) {
    for (const std::string& name :
         std::vector<std::string>{"default.xex", "a", "$SystemUpdate", "x.y.z", ".hidden", "CONSOLE", "COM10", "nul1",
                                  "LPT10", "COM", "COM\xE2\x81\xB4", "LPT\xC2\xB9x", "auxiliary.dat", "caf\xC3\xA9",
                                  std::string(255, 'n')}) {
        EXPECT_EQ(EntryNameProblem(name), "") << name;
    }
}

TEST(EntryName, NamesThatCouldLeaveTheTargetOrNameADeviceAreRefused) {
    const struct {
        std::string name;
        std::string problem;
    } cases[] = {
        {"", "empty name"},
        {std::string(256, 'n'), "longer than 255"},
        {".", "not allowed"},
        {"..", "not allowed"},
        {"...", "ends with a dot"},
        {"a/b", "path separator"},
        {"..\\evil", "path separator"},
        {"C:", "colon"},
        {"file.txt:stream", "colon"},
        {"tab\there", "control character"},
        {std::string("nul\0byte", 8), "control character"},
        {"del\x7F", "control character"},
        {"a*b", "'*'"},
        {"what?", "'?'"},
        {"<in>", "'<'"},
        {"pipe|", "'|'"},
        {"quote\"", "'\"'"},
        {"trailing.", "ends with a dot"},
        {"trailing ", "ends with a dot or a blank"},
        {"con", "reserved device"},
        {"CON.txt", "reserved device"},
        {"Aux", "reserved device"},
        {"nul .dat", "reserved device"},
        {"com1", "reserved device"},
        {"LPT9.log", "reserved device"},
        {"COM0", "reserved device"},
        {"lpt0.txt", "reserved device"},
        {"COM\xC2\xB9", "reserved device"},  // superscript one in UTF-8
        {"lpt\xC2\xB3.log", "reserved device"},
        {"Com\xB2", "reserved device"},  // superscript two in the Western code page
        {"prn.tar.gz", "reserved device"},
    };
    for (const auto& entry : cases) {
        const std::string problem = EntryNameProblem(entry.name);
        EXPECT_NE(problem.find(entry.problem), std::string::npos) << entry.name << " gave: " << problem;
    }
}

TEST(EntryName, NamesCompareWithoutAsciiCase) {
    EXPECT_TRUE(SameEntryName("Default.XEX", "default.xex"));
    EXPECT_FALSE(SameEntryName("default.xex", "default.xe"));
    EXPECT_TRUE(EntryNameLess("apple", "Banana"));
    EXPECT_FALSE(EntryNameLess("Banana", "apple"));
    EXPECT_FALSE(EntryNameLess("same", "SAME"));
}
