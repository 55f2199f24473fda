#include "common/uninstall_entry.h"

#include <gtest/gtest.h>

#include <set>

TEST(UninstallKeyName, SameFolderHoweverSpeltAndAnotherFolderItsOwn) {
    const std::string key = UninstallKeyName("C:\\Games\\Korvel Velmora 2010");
    EXPECT_EQ(key.rfind(kUninstallKeyPrefix, 0), 0u) << key;
    EXPECT_EQ(key.size(), std::string(kUninstallKeyPrefix).size() + 16);
    for (const char* spelling : {"c:\\games\\KORVEL velmora 2010", "C:/Games/Korvel Velmora 2010",
                                 "C:\\Games\\Korvel Velmora 2010\\", "C:\\Games\\Korvel Velmora 2010\\/",
                                 "\\\\?\\C:\\Games\\Korvel Velmora 2010", "C:\\Games\\.\\Korvel Velmora 2010."}) {
        EXPECT_EQ(UninstallKeyName(spelling), key) << spelling;
    }
    std::set<std::string> others;
    for (const char* folder : {"C:\\Games\\Korvel Velmora 2010 (2)", "D:\\Games\\Korvel Velmora 2010",
                               "C:\\Games\\Korvel Velmora 201", "C:\\Spiele für O'Hara\\Korvel Velmora 2010"}) {
        const std::string other = UninstallKeyName(folder);
        EXPECT_NE(other, key) << folder;
        others.insert(other);
    }
    EXPECT_EQ(others.size(), 4u);
}

TEST(UninstallEntryValues, NamesTheFolderAndItsPrograms) {
    const auto values = UninstallEntryValues("D:\\My Games\\Korvel Velmora 2010", 3 * 1024 + 1, "20261219");
    const std::vector<std::pair<std::string, std::variant<std::string, uint32_t>>> expected = {
        {"DisplayName", std::string("2010 Korvel Velmora Ostrevia PC")},
        {"DisplayVersion", std::string("0.8.0")},
        {"Publisher", std::string("Zelvor")},
        {"InstallLocation", std::string("D:\\My Games\\Korvel Velmora 2010")},
        {"DisplayIcon", std::string("D:\\My Games\\Korvel Velmora 2010\\Korvel Velmora 2010.exe,0")},
        {"UninstallString", std::string("\"D:\\My Games\\Korvel Velmora 2010\\Settings.exe\" --uninstall")},
        {"QuietUninstallString",
         std::string("\"D:\\My Games\\Korvel Velmora 2010\\Settings.exe\" --uninstall --quiet")},
        {"EstimatedSize", uint32_t{4}},
        {"InstallDate", std::string("20261219")},
        {"NoModify", uint32_t{1}},
        {"NoRepair", uint32_t{1}},
    };
    ASSERT_EQ(values.size(), expected.size());
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(values[i].name, expected[i].first);
        EXPECT_EQ(values[i].data, expected[i].second) << values[i].name;
    }
}

TEST(InstallDateText, PadsMonthAndDay) {
    EXPECT_EQ(InstallDateText(2026, 1, 5), "20260105");
    EXPECT_EQ(InstallDateText(2026, 12, 31), "20261231");
}

TEST(EstimatedSizeKiB, RoundsUpAndHoldsAtTheLargestDword) {
    const std::vector<std::pair<uint64_t, uint32_t>> cases = {{0, 0},
                                                              {1, 1},
                                                              {1024, 1},
                                                              {1025, 2},
                                                              {10ull << 30, 10u << 20},
                                                              {(uint64_t{0xFFFFFFFF} << 10), 0xFFFFFFFFu},
                                                              {(uint64_t{0xFFFFFFFF} << 10) + 1, 0xFFFFFFFFu},
                                                              {~uint64_t{0}, 0xFFFFFFFFu}};
    for (const auto& [bytes, kib] : cases) EXPECT_EQ(EstimatedSizeKiB(bytes), kib) << bytes;
}

TEST(SizeText, Table) {
    const std::vector<std::pair<uint64_t, std::string>> cases = {
        {0, "0 bytes"},
        {1023, "1023 bytes"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {1024 * 1024 - 1, "1.0 MB"},
        {uint64_t{1536} << 20, "1.5 GB"},
        {uint64_t{10} << 30, "10.0 GB"},
        {uint64_t{3} << 40, "3.0 TB"},
        {uint64_t{5000} << 40, "5000.0 TB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(SizeText(bytes), text) << bytes;
}

TEST(DriveRoot, Table) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Games\\Korvel Velmora 2010", "C:\\"}, {"d:/games", "d:\\"}, {"E:\\", "E:\\"}, {"C:", ""}, {"C:Games", ""},
        {"\\\\server\\share\\Games", ""},           {"Games\\x", ""},     {"1:\\x", ""},    {"", ""}};
    for (const auto& [path, root] : cases) EXPECT_EQ(DriveRoot(path), root) << path;
}
