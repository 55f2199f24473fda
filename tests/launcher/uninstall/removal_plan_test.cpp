#include "launcher/uninstall/removal_plan.h"

#include <gtest/gtest.h>

TEST(RemovalPlan, TheRecordAndTheProgramsOwnNamesGoAndTheRestStays) {
    const RemovalRule rule = removal_rule({{"GameData", true},
                                           {"GameData\\media", true},
                                           {"GameData\\media\\stadium.pak", false},
                                           {"Korvel Velmora 2010.exe", false},
                                           {"logs", true},
                                           {"velmora2010.toml", false}});
    struct Case {
        const char* relative;
        bool folder;
        ItemFate fate;
    };
    const Case cases[] = {
        {"GameData", true, ItemFate::open_up},
        {"gamedata\\MEDIA", true, ItemFate::open_up},
        {"GameData\\media\\stadium.pak", false, ItemFate::remove},
        {"GameData\\media\\stadium.pak", true, ItemFate::keep},  // a folder where the record has a file
        {"GameData", false, ItemFate::keep},
        {"GameData\\mods", true, ItemFate::keep},
        {"GameData\\media\\better water.pak", false, ItemFate::keep},
        {"Korvel Velmora 2010.exe", false, ItemFate::remove},
        {"velmora2010.toml", false, ItemFate::remove},
        {"Settings.exe", false, ItemFate::remove_last},
        {"installed-files.txt", false, ItemFate::remove_last},
        // Made by the programs without a record.
        {"velmora2010.toml.bak-reset-20240101-120000", false, ItemFate::remove},
        {"velmora2010.toml.bak-reset-20240101-120000-2", false, ItemFate::remove},
        {"velmora2010.toml.tmp", false, ItemFate::remove},
        {"Settings.exe.old", false, ItemFate::remove},
        {"update_check_result.txt", false, ItemFate::remove},
        {"update_check_result.txt.tmp", false, ItemFate::remove},
        {".write_test_tmp", false, ItemFate::remove},
        {"logs", true, ItemFate::open_up},
        {"logs\\velmora2010_3.log", false, ItemFate::remove},
        {"logs\\my notes.txt", false, ItemFate::keep},
        {"logs\\velmora2010_3.log.txt", false, ItemFate::keep},
        {"logs\\old\\velmora2010_3.log", false, ItemFate::keep},
        {"_extract", true, ItemFate::open_up},
        {"_extract\\media", true, ItemFate::open_up},
        {"_extract\\media\\intro movie.wmv", false, ItemFate::remove},
        {"_extracted", true, ItemFate::keep},
        // The player's, also with the programs' names in another place.
        {"my disc.iso", false, ItemFate::keep},
        {"Screenshots", true, ItemFate::keep},
        {"GameData\\Settings.exe.old", false, ItemFate::keep},
        {"mods\\velmora2010.toml.tmp", false, ItemFate::keep},
        {"velmora2010.toml.bak", false, ItemFate::keep},
    };
    for (const Case& c : cases) EXPECT_EQ(item_fate(rule, c.relative, c.folder), c.fate) << c.relative;
}

TEST(RemovalPlan, WithoutARecordOnlyTheProgramsOwnNamesGo) {
    const RemovalRule rule = removal_rule({});
    EXPECT_EQ(item_fate(rule, "GameData", true), ItemFate::keep);
    EXPECT_EQ(item_fate(rule, "Korvel Velmora 2010.exe", false), ItemFate::keep);
    EXPECT_EQ(item_fate(rule, "Settings.exe.old", false), ItemFate::remove);
}
