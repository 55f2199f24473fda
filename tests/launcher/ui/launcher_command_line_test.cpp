#include "launcher/ui/launcher_command_line.h"

#include <gtest/gtest.h>

TEST(LauncherCommandLine, HelpAndUpdateSwitchesAreFoundAnywhere) {
    struct Case {
        const char* command_line;
        bool help;
        bool update;
    };
    const Case cases[] = {
        {"", false, false},
        {"-h", true, false},
        {"--help", true, false},
        {"\"D:\\my-hd.iso\"", true, false},  // -h inside a longer argument counts
        {"--check-update", false, true},
        {"--check-update -h", true, true},
        {"-H --HELP", false, false},
        {"--check-updates", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wants_help(c.command_line), c.help) << c.command_line;
        EXPECT_EQ(wants_update_check(c.command_line), c.update) << c.command_line;
    }
}
