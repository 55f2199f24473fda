#include "launcher/uninstall/uninstall_text.h"

#include <gtest/gtest.h>

TEST(UninstallSwitches, Table) {
    const std::vector<std::tuple<std::string, bool, bool>> cases = {
        {"--uninstall", true, false},
        {"--uninstall --quiet", true, true},
        {"--quiet --uninstall", true, true},
        {"", false, false},
        {"--check-update", false, false},
        {"-uninstall", false, false},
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
    for (const std::string line : {"", "--uninstall", "--remove-leftovers", "--remove-leftovers  \"C:\\x\"",
                                   "--remove-leftovers 0 \"C:\\x\"", "--remove-leftovers 12 \"\"",
                                   "--remove-leftovers 12 C:\\x", "--remove-leftovers 12 \"C:\\x",
                                   "--remove-leftovers x12 \"C:\\x\""}) {
        EXPECT_FALSE(leftover_order(line)) << line;
    }
}
