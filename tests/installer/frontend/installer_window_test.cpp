#include "installer/frontend/installer_window.h"

#include <gtest/gtest.h>

TEST(PrefillFromArguments, FillsTheBoxesFromIsoAndDest) {
    const std::string fallback = "C:\\Program Files (x86)\\Korvel Velmora 2010";
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> args;
        std::string iso;
        std::string destination;
    };
    const Case cases[] = {
        {"no arguments", std::vector<std::string>{}, "", fallback},
        {"command line not split", std::nullopt, "", fallback},
        {"both", std::vector<std::string>{"--iso", "E:\\my-hd.iso", "--dest", "D:\\Games\\"}, "E:\\my-hd.iso",
         "D:\\Games\\Korvel Velmora 2010"},
        {"-h inside a value is a value", std::vector<std::string>{"--iso", "-h"}, "-h", fallback},
        {"--dest last empties the folder box", std::vector<std::string>{"--iso", "a.iso", "--dest"}, "a.iso", ""},
        {"--iso last leaves the ISO box empty", std::vector<std::string>{"--iso", "a.iso", "--iso"}, "", fallback},
        {"a consumed value is skipped", std::vector<std::string>{"--iso", "--dest", "X:\\y"}, "--dest", fallback},
        {"positional values are not taken", std::vector<std::string>{"--install", "game.iso"}, "", fallback},
        {"other options' values are ignored", std::vector<std::string>{"--jobs", "4", "--dest", "D:"}, "",
         "D:\\Korvel Velmora 2010"},
    };
    for (const Case& c : cases) {
        const WindowPrefill prefill = PrefillFromArguments(c.args, fallback);
        EXPECT_EQ(prefill.isoPath, c.iso) << c.name;
        EXPECT_EQ(prefill.destination, c.destination) << c.name;
    }
}

TEST(RelaunchParameters, PassTheBoxesAndOnlyTheOptionsThatWereGiven) {
    InstallOptions options;
    options.jobs = 0;
    EXPECT_EQ(RelaunchParameters("D:\\my game.iso", "C:\\Program Files\\Korvel Velmora 2010", options, ""),
              "--iso \"D:\\my game.iso\" --dest \"C:\\Program Files\\Korvel Velmora 2010\"");

    // An offline request and a given LLVM installer hold in the restarted run too.
    options.offlineRequested = true;
    options.llvmInstallerPath = "D:\\llvm.exe";
    EXPECT_EQ(RelaunchParameters("D:\\my game.iso", "C:\\Program Files\\Korvel Velmora 2010", options, ""),
              "--iso \"D:\\my game.iso\" --dest \"C:\\Program Files\\Korvel Velmora 2010\" --offline --llvm-exe "
              "\"D:\\llvm.exe\"");
    options.offlineRequested = false;
    options.llvmInstallerPath.clear();

    options.sdkArchivePath = "E:\\sdk.zip";
    options.sdkArchiveGiven = true;
    options.sdkArchiveUrl = "https://127.0.0.1/sdk.zip";
    options.jobs = 12;
    EXPECT_EQ(RelaunchParameters(" a.iso", "F:\\Korvel Velmora 2010", options, "S-1-5-21-1-2-3-1001"),
              "--iso \" a.iso\" --dest \"F:\\Korvel Velmora 2010\" --sdk-zip \"E:\\sdk.zip\" --sdk-url "
              "\"https://127.0.0.1/sdk.zip\" --jobs 12 --for-user S-1-5-21-1-2-3-1001");

    // The payload's archive that an earlier run left behind (it failed its
    // digest) is not the user's: passed on, it would be taken despite that.
    options.sdkArchiveGiven = false;
    options.jobs = -2;  // automatic: not passed on
    EXPECT_EQ(RelaunchParameters("a.iso", "F:\\Korvel Velmora 2010", options, ""),
              "--iso \"a.iso\" --dest \"F:\\Korvel Velmora 2010\" --sdk-url \"https://127.0.0.1/sdk.zip\"");
}
