// The extract-xiso, robocopy, icacls and build script command lines split back the
// way the started programs split them, with awkward characters in every path.
#include "installer/pipeline/game_data.h"
#include "installer/pipeline/icacls_text.h"
#include "installer/pipeline/port_build.h"
#include "installer/pipeline/robocopy_text.h"

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitAsAProgramWould(const std::string& commandLine) {
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, commandLine.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, commandLine.c_str(), -1, wide.data(), wideLength);
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(wide.c_str(), &count);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        std::string arg(static_cast<size_t>(length), '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, arg.data(), length, nullptr, nullptr);
        arg.resize(static_cast<size_t>(length - 1));
        args.push_back(arg);
    }
    LocalFree(argv);
    return args;
}

const char* const kAwkwardFolders[] = {
    "C:\\Program Files (x86)\\Zelvor",
    "D:\\Spiele & Mehr\\O'Brien's ^ 50%",
    "E:\\Ærø\\Ünïcødé Ñandú",
    "F:\\a  two  blanks\\-Jobs 9",
    "G:\\%TEMP% #1 !wow! ^& (x)\\\xe6\xb8\xb8\xe6\x88\x8f",
};

}  // namespace

TEST(InstallCommandLines, EveryPathComesBackWhole) {
    for (const std::string folder : kAwkwardFolders) {
        const std::string tool = folder + "\\builder\\tools\\extract-xiso.exe";
        const std::string iso = folder + "\\disc image.iso";
        EXPECT_EQ(SplitAsAProgramWould(ExtractCommandLine(tool, folder + "\\_extract", iso)),
                  (std::vector<std::string>{tool, "-s", "-x", "-d", folder + "\\_extract", iso}));
        EXPECT_EQ(SplitAsAProgramWould(ImageListingCommandLine(tool, iso)),
                  (std::vector<std::string>{tool, "-s", "-l", iso}));

        const std::string robocopy = folder + "\\tools\\robocopy.exe";
        EXPECT_EQ(SplitAsAProgramWould(RobocopyMoveFolderCommandLine(robocopy, folder + "\\_extract\\media",
                                                                     folder + "\\GameData\\media")),
                  (std::vector<std::string>{robocopy, folder + "\\_extract\\media", folder + "\\GameData\\media", "/E",
                                            "/MOVE", "/IS", "/R:1", "/W:1", "/NDL", "/XJ"}));
        const std::string name = folder.substr(folder.rfind('\\') + 1) + ".bin";
        EXPECT_EQ(SplitAsAProgramWould(
                      RobocopyMoveFileCommandLine(robocopy, folder + "\\_extract", folder + "\\GameData", name)),
                  (std::vector<std::string>{robocopy, folder + "\\_extract", folder + "\\GameData", name, "/MOVE",
                                            "/IS", "/R:1", "/W:1", "/NDL"}));
        EXPECT_EQ(SplitAsAProgramWould(RobocopyCopyCommandLine(robocopy, folder + "\\licenses", folder + "\\Game")),
                  (std::vector<std::string>{robocopy, folder + "\\licenses", folder + "\\Game", "/E", "/R:1", "/W:1",
                                            "/NFL", "/NDL", "/XJ"}));

        const std::string icacls = folder + "\\system32\\icacls.exe";
        const std::string sid = "S-1-5-21-1004336348-1177238915-682003330-1001";
        EXPECT_EQ(SplitAsAProgramWould(IcaclsGrantCommandLine(icacls, folder + "\\Game", sid)),
                  (std::vector<std::string>{icacls, folder + "\\Game", "/grant", "*" + sid + ":(OI)(CI)M", "/T", "/C",
                                            "/L", "/Q"}));

        const BuildInputs inputs{folder + "\\RunBuild.ps1",
                                 folder + "\\VS",
                                 folder + "\\LLVM\\bin",
                                 folder + "\\sdk",
                                 folder + "\\Game\\GameData",
                                 folder + "\\Game",
                                 12};
        const std::string powershell = folder + "\\WindowsPowerShell\\v1.0\\powershell.exe";
        EXPECT_EQ(SplitAsAProgramWould(BuildCommandLine(powershell, inputs)),
                  (std::vector<std::string>{powershell, "-NoProfile", "-ExecutionPolicy", "Bypass", "-File",
                                            inputs.script, "-VsPath", inputs.vsPath, "-LlvmBin", inputs.llvmBin,
                                            "-SdkRoot", inputs.sdkRoot, "-GameData", inputs.gameData, "-Output",
                                            inputs.output, "-Jobs", "12"}))
            << folder;
    }
}
