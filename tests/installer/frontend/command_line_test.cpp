#include "installer/frontend/command_line.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* name;
    std::vector<std::string> args;
    bool headless;
    std::string iso;
    std::string destination;
};

}  // namespace

TEST(ParseArguments, DecidesHeadlessRunsAndFillsIsoAndDestination) {
    const ParseCase cases[] = {
        {"positional form",
         {"--install", "D:\\game.iso", "E:\\Games"},
         true,
         "D:\\game.iso",
         "E:\\Games\\Korvel Velmora 2010"},
        {"positional scan takes the value of --iso as the folder",
         {"--install", "--iso", "D:\\a.iso"},
         true,
         "D:\\a.iso",
         "D:\\a.iso\\Korvel Velmora 2010"},
        {"only one value after --install", {"--install", "game.iso"}, false, "", ""},
        {"named options",
         {"--dest", "F:\\x\\", "--iso", "C:\\g.iso", "--install"},
         true,
         "C:\\g.iso",
         "F:\\x\\Korvel Velmora 2010"},
        {"no --install", {"--iso", "E:\\my-hd.iso", "--dest", "E:\\G"}, false, "", ""},
        {"value taken even when it looks like an option",
         {"--install", "--iso", "--dest", "--dest", "X:\\"},
         true,
         "--dest",
         "X:\\Korvel Velmora 2010"},
        {"options compared case-sensitively", {"--INSTALL", "a.iso", "b"}, false, "", ""},
        {"repeated option overwrites",
         {"--install", "--iso", "1.iso", "--iso", "2.iso", "--dest", "D:"},
         true,
         "2.iso",
         "D:\\Korvel Velmora 2010"},
        {"destination of blanks and slashes normalises to nothing later",
         {"--install", "a.iso", " \\/ "},
         true,
         "a.iso",
         ""},
    };
    for (const ParseCase& c : cases) {
        InstallOptions options;
        std::string iso = "untouched";
        std::string destination = "untouched";
        const bool headless = ParseArguments(c.args, options, iso, destination);
        EXPECT_EQ(headless, c.headless) << c.name;
        if (c.headless) {
            EXPECT_EQ(iso, c.iso) << c.name;
            EXPECT_EQ(destination, c.destination) << c.name;
            EXPECT_EQ(options.destination, c.destination) << c.name;
        } else {
            EXPECT_EQ(iso, "untouched") << c.name;
        }
    }
}

TEST(ParseArguments, WindowModeStillTakesTheToolchainOptions) {
    InstallOptions options;
    std::string iso, destination;
    EXPECT_FALSE(ParseArguments({"--iso", "E:\\my-hd.iso", "--sdk-url", "https://example.test/sdk.zip", "--sdk-zip",
                                 "C:\\sdk.zip", "--llvm-exe", "C:\\llvm.exe", "--jobs", "6x", "--offline"},
                                options, iso, destination));
    EXPECT_EQ(options.isoPath, "E:\\my-hd.iso");
    EXPECT_EQ(options.sdkArchiveUrl, "https://example.test/sdk.zip");
    EXPECT_EQ(options.sdkArchivePath, "C:\\sdk.zip");
    EXPECT_TRUE(options.sdkArchiveGiven);
    EXPECT_EQ(options.llvmInstallerPath, "C:\\llvm.exe");
    EXPECT_EQ(options.jobs, 6);
    EXPECT_TRUE(options.offlineRequested);
}

TEST(ParseArguments, TheAccountOfTheElevatedRestartIsTakenOnlyAsAUserAccountsSid) {
    struct Case {
        const char* sid;
        bool accepted;
    };
    const Case cases[] = {
        {"S-1-5-21-3623811015-3361044348-30300820-1013", true},
        {"S-1-5-21-0-0-0-1000", true},  // the first account's relative id
        {"S-1-5-21-4294967295-4294967295-4294967295-4294967295", true},
        {"S-1-12-1-3154674944-1139392350-3577620389-2416108627", true},  // a work or school account
        {"S-1-5-21-3623811015-3361044348-30300820-999", false},          // built-in range
        {"S-1-5-21-3623811015-3361044348-30300820-500", false},          // Administrator
        {"S-1-5-21-3623811015-3361044348-30300820-513", false},          // Domain Users / None
        {"S-1-5-21-3623811015-3361044348-1013", false},                  // two domain numbers
        {"S-1-5-21-1-2-3-4-1013", false},                                // four
        {"S-1-5-21", false},
        {"S-1-5-22-1-2-3-1013", false},
        {"S-1-12-2-1-2-3-4", false},
        {"S-1-12-1-1-2-3", false},
        {"S-1-1-0", false},                    // Everyone
        {"S-1-5-32-545", false},               // Users
        {"S-1-5-32-544", false},               // Administrators
        {"S-1-5-11", false},                   // Authenticated Users
        {"S-1-5-4", false},                    // Interactive
        {"S-1-5-18", false},                   // SYSTEM
        {"S-1-16-12288", false},               // an integrity level
        {"S-1-5-21-1-2-3-4294967296", false},  // relative id beyond 32 bits
        {"S-1-5-021-1-2-3-1013", false},       // only the form Windows writes
        {"S-1-05-21-1-2-3-1013", false},
        {"S-1-5-21-1-2-3-1013 /reset", false},
        {"S-1-5-21-1-2-3-1013:(OI)(CI)F", false},
        {"S-1-5-21-1-2--3-1013", false},
        {"S-1-5-21-1-2-3-+1013", false},
        {"s-1-5-21-1-2-3-1013", false},
        {"S-2-5-21-1-2-3-1013", false},
        {"Administrators", false},
        {"BA", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsAccountSidText(c.sid), c.accepted) << c.sid;
        InstallOptions options;
        std::string iso, destination;
        ParseArguments({"--iso", "a.iso", "--for-user", c.sid, "--dest", "D:\\G"}, options, iso, destination);
        EXPECT_EQ(options.installingUserSid, c.accepted ? c.sid : "") << c.sid;
        EXPECT_EQ(options.destination, "D:\\G") << c.sid;
    }
}

TEST(ParseArguments, JobsValues) {
    struct Case {
        std::vector<std::string> args;
        int32_t jobs;
    };
    const Case cases[] = {
        {{"--jobs", "6x"}, 6},          {{"--jobs", "-2"}, -2},
        {{"--jobs", " 12"}, 12},        {{"--jobs", "many"}, 0},
        {{"--jobs", "99999999999"}, 0}, {{"--jobs", "4", "--jobs"}, 0},  // last argument: no value, sets 0
    };
    for (const Case& c : cases) {
        InstallOptions options;
        options.jobs = 77;
        std::string iso, destination;
        ParseArguments(c.args, options, iso, destination);
        EXPECT_EQ(options.jobs, c.jobs) << c.args[1];
    }
}

TEST(ParseArguments, OptionAsLastArgumentLeavesItsFieldUnchanged) {
    InstallOptions options;
    options.sdkArchiveUrl = "kept";
    std::string iso, destination;
    ParseArguments({"--dest", "D:\\x", "--iso", "D:\\a.iso", "--sdk-url"}, options, iso, destination);
    EXPECT_EQ(options.sdkArchiveUrl, "kept");
    ParseArguments({"--iso"}, options, iso, destination);
    EXPECT_EQ(options.isoPath, "D:\\a.iso");
}

TEST(NormalizeDestination, Table) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"D:\\", "D:\\Korvel Velmora 2010"},
        {"D:\\Games\\korvel velmora 2010\\ ", "D:\\Games\\korvel velmora 2010"},
        {"D:\\MyKorvel Velmora 2010", "D:\\MyKorvel Velmora 2010"},
        {" \\ \\\\/ ", ""},
        {"", ""},
        {"E:\\Games", "E:\\Games\\Korvel Velmora 2010"},
        {"E:/Games/", "E:/Games\\Korvel Velmora 2010"},
        {"Korvel Velmora 201", "Korvel Velmora 201\\Korvel Velmora 2010"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormalizeDestination(c.in), c.out) << '"' << c.in << '"';
}

TEST(HasArgument, MatchesWholeArgumentsOnly) {
    EXPECT_TRUE(HasArgument({"--iso", "x", "-h"}, "-h"));
    EXPECT_FALSE(HasArgument({"--iso", "E:\\my-hd.iso"}, "-h"));
    EXPECT_FALSE(HasArgument({"--HELP"}, "--help"));
}
