#include "launcher/uninstall/uninstall.h"

#include <gtest/gtest.h>

TEST(UninstallSwitches, Table) {
    const std::vector<std::tuple<std::string, bool, bool>> cases = {
        {"--uninstall", true, false}, {"--uninstall --quiet", true, true}, {"--quiet --uninstall", true, true},
        {"", false, false},           {"--check-update", false, false},    {"-uninstall", false, false},
    };
    for (const auto& [line, uninstall, quiet] : cases) {
        EXPECT_EQ(wants_uninstall(line), uninstall) << line;
        EXPECT_EQ(wants_quiet(line), quiet) << line;
    }
}

TEST(LeftoverOrder, RoundTripsAwkwardFolders) {
    for (const std::string folder : {"C:\\Games\\Korvel Velmora 2010", "D:\\my-hub\\--uninstall --quiet\\x",
                                     "C:\\Spiele für O'Hara & 100%\\Korvel Velmora 2010"}) {
        const std::string line = leftover_arguments(0x1A4, folder);
        const auto order = leftover_order("\"C:\\Temp\\ZelvorUninstall-7.exe\" " + line);
        ASSERT_TRUE(order) << line;
        EXPECT_EQ(order->process_handle, 0x1A4u);
        EXPECT_EQ(order->path, folder);
    }
}

TEST(LeftoverOrder, RefusesWhatNamesNoHandleOrNoFolder) {
    for (const std::string line :
         {"", "--uninstall", "--remove-leftovers", "--remove-leftovers  \"C:\\x\"", "--remove-leftovers 0 \"C:\\x\"",
          "--remove-leftovers 12 \"\"", "--remove-leftovers 12 C:\\x", "--remove-leftovers 12 \"C:\\x",
          "--remove-leftovers x12 \"C:\\x\""}) {
        EXPECT_FALSE(leftover_order(line)) << line;
    }
}

TEST(ElevatedPart, NamesThePlayersAccountAndNoGroup) {
    const std::string arguments = elevated_part_arguments("S-1-5-21-1004336348-1177238915-682003330-1001");
    EXPECT_EQ(arguments, "--uninstall --elevated-part --for-user S-1-5-21-1004336348-1177238915-682003330-1001");
    EXPECT_TRUE(wants_uninstall(arguments));
    EXPECT_TRUE(wants_elevated_part(arguments));
    EXPECT_FALSE(wants_quiet(arguments));
    EXPECT_EQ(player_account(arguments), "S-1-5-21-1004336348-1177238915-682003330-1001");
    EXPECT_FALSE(wants_elevated_part("--uninstall --quiet"));
    for (const std::string refused : {"S-1-1-0", "S-1-5-32-545", "S-1-5-18", "S-1-5-21-", "S-1-5-21-12--3",
                                      "S-1-5-21-12-", "S-1-5-21-12a-3", "s-1-5-21-12-3", ""}) {
        EXPECT_EQ(player_account("--uninstall --elevated-part --for-user " + refused), std::nullopt) << refused;
    }
    EXPECT_EQ(player_account("--uninstall --elevated-part"), std::nullopt);
}

TEST(UninstallDoneText, NamesTheFirstTenKeptFilesAndCountsTheRest) {
    const std::string saves = "C:\\Users\\Ana\\Documents\\Korvel Velmora 2010";
    const std::string folder = "D:\\Games\\Korvel Velmora 2010";
    EXPECT_EQ(uninstall_done_text(saves, folder, {}),
              "2010 Korvel Velmora Ostrevia was removed. Your saves and achievements are still in " + saves + ".");
    EXPECT_EQ(uninstall_done_text(saves, folder, {"GameData\\mods", "my disc.iso"}),
              "2010 Korvel Velmora Ostrevia was removed. These files were not installed with it and were kept in " +
                  folder + ":\nGameData\\mods\nmy disc.iso\nYour saves and achievements are still in " + saves + ".");
    std::vector<std::string> many;
    for (int i = 0; i < 13; ++i) many.push_back("shot " + std::to_string(i) + ".png");
    const std::string text = uninstall_done_text(saves, folder, many);
    EXPECT_NE(text.find("\nshot 9.png\nand 3 more\nYour saves"), std::string::npos) << text;
    EXPECT_EQ(text.find("shot 10.png"), std::string::npos) << text;
}
