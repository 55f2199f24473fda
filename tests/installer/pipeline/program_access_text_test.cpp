#include "installer/pipeline/program_access_text.h"

#include <gtest/gtest.h>

TEST(IsProgramFileName, ExecutablesAndLibrariesInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"Settings.exe", true},
        {"Korvel Velmora 2010.exe", true},
        {"tarnwell.dll", true},
        {"D3D12Core.DLL", true},
        {"InstallDLC.Exe", true},
        {"velmora2010.toml", false},
        {"Settings.exe.old", false},
        {"game_logo.ico", false},
        {"exe", false},
        {".exe", false},
        {"notes.exe.txt", false},
        {"dll", false},
        {"", false},
    };
    for (const auto& [name, program] : cases) EXPECT_EQ(IsProgramFileName(name), program) << name;
}

TEST(ProgramAccessCommandLines, OwnerResetAndAListWithoutThePlayersWrite) {
    const std::string icacls = "C:\\Windows\\System32\\icacls.exe";
    for (const std::string& file : {std::string("C:\\Program Files (x86)\\Korvel Velmora 2010\\Settings.exe"),
                                    std::string("D:\\Spiele & Co %TEMP% ^!\\Gr\xc3\xb6\xc3\x9f"
                                                "e\\game.exe")}) {
        const std::string head = "\"" + icacls + "\" \"" + file + "\" ";
        EXPECT_EQ(ProgramAccessCommandLines(icacls, file),
                  (std::vector<std::string>{
                      head + "/setowner *S-1-5-32-544 /C /L /Q", head + "/reset /C /L /Q",
                      head + "/inheritance:r /grant:r *S-1-5-32-544:(F) *S-1-5-18:(F) *S-1-5-32-545:(RX) /C /L /Q"}))
            << file;
    }
}
