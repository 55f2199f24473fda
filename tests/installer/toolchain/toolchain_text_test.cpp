#include "installer/toolchain/llvm_toolchain.h"
#include "installer/toolchain/sdk_provisioning.h"
#include "installer/toolchain/visual_studio.h"

#include <gtest/gtest.h>

TEST(Hex8, EightUpperCaseDigitsWithLeadingZeros) {
    EXPECT_EQ(Hex8(0), "00000000");
    EXPECT_EQ(Hex8(112), "00000070");
    // 1603 is 6 * 256 + 4 * 16 + 3, hence 643 padded to eight digits.
    EXPECT_EQ(Hex8(1603), "00000643");
    EXPECT_EQ(Hex8(0x80070070u), "80070070");
    EXPECT_EQ(Hex8(0xFFFFFFFFu), "FFFFFFFF");
    EXPECT_EQ(Hex8(0xabcdefu), "00ABCDEF");
}

TEST(VsInstallerFailureMessage, HintByExitCode) {
    // Each hint and this tail bring their own leading space, so a case with an empty hint still
    // has exactly one space between its sentences.
    const std::string tail =
        " Free disk space, or install 'Visual Studio Build Tools' with the C++ workload manually and run setup again.";
    const std::string disk = " The system reported the disk may be full (Win32 error 112).";
    const std::string fatal = " The VS installer was cancelled or hit a fatal error.";
    const struct {
        // The disk hint depends on the low 16 bits: 65648 is 65536 + 112, so it matches 112
        // although the whole number differs. The neighbours 1601 and 113 show that the hints
        // belong to exact values, not ranges.
        uint32_t code;
        std::string numbers;
        std::string hint;
    } cases[] = {
        {112, "112 (0x00000070)", disk},
        {0x80070070u, "2147942512 (0x80070070)", disk},  // an HRESULT wrapping Win32 error 112
        {0x00010070u, "65648 (0x00010070)", disk},       // only the low 16 bits count
        {1603, "1603 (0x00000643)", fatal},
        {1602, "1602 (0x00000642)", fatal},
        {1601, "1601 (0x00000641)", ""},
        {113, "113 (0x00000071)", ""},
        {0xFFFFFFFFu, "4294967295 (0xFFFFFFFF)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(VsInstallerFailureMessage(c.code),
                  "Visual Studio Build Tools installer failed with exit code " + c.numbers + "." + c.hint + tail);
    }
}

// The build tools were found, so even 1603, which earns a hint in the failure message, is expected
// here without a hint or advice to install by hand.
TEST(VsInstallerExitWarning, DecimalAndHex) {
    EXPECT_EQ(VsInstallerExitWarning(1603),
              "Visual Studio Build Tools installer reported exit code 1603 (0x00000643), but the C++ build tools were "
              "detected; continuing.");
}

TEST(BootstrapperSignatureMessage, NamesTheTrustResultAndSaysDeletedOnlyWhenItWas) {
    // An empty second argument means the file was deleted. Any other text is the reason deletion
    // failed, and the message then quotes it in parentheses instead of claiming the file is gone.
    EXPECT_EQ(BootstrapperSignatureMessage(0x800B0100u, ""),
              "The downloaded Visual Studio Build Tools bootstrapper failed its signature check (0x800B0100); it was "
              "deleted and not started. Install 'Visual Studio Build Tools' with the C++ workload manually and run "
              "setup again.");
    EXPECT_EQ(BootstrapperSignatureMessage(0x80096010u, "C:\\Temp\\vs.exe: Access denied."),
              "The downloaded Visual Studio Build Tools bootstrapper failed its signature check (0x80096010); it was "
              "not started but could not be deleted (C:\\Temp\\vs.exe: Access denied.). Install 'Visual Studio "
              "Build Tools' with the C++ workload manually and run setup again.");
}

TEST(BootstrapperSignerMessage, NamesTheSignerAndSaysDeletedOnlyWhenItWas) {
    EXPECT_EQ(
        BootstrapperSignerMessage("Contoso Ltd", ""),
        "The downloaded Visual Studio Build Tools bootstrapper is signed by \"Contoso Ltd\", not by Microsoft; it "
        "was deleted and not started. Install 'Visual Studio Build Tools' with the C++ workload manually and "
        "run setup again.");
    EXPECT_EQ(
        BootstrapperSignerMessage("Contoso Ltd", "C:\\Temp\\vs.exe: Access denied."),
        "The downloaded Visual Studio Build Tools bootstrapper is signed by \"Contoso Ltd\", not by Microsoft; it "
        "was not started but could not be deleted (C:\\Temp\\vs.exe: Access denied.). Install 'Visual Studio "
        "Build Tools' with the C++ workload manually and run setup again.");
}

TEST(BootstrapperFile, TempOrTheWindowsTempFolder) {
    EXPECT_EQ(BootstrapperFile("C:\\Users\\a\\Temp", "C:\\Windows\\Temp", "Zelvor-vs_BuildTools.exe"),
              "C:\\Users\\a\\Temp\\Zelvor-vs_BuildTools.exe");
    // A null first folder is valid input and selects the second one; both cases join folder and
    // name with a single backslash.
    EXPECT_EQ(BootstrapperFile(nullptr, "C:\\Windows\\Temp", "Zelvor-vs_BuildTools.exe"),
              "C:\\Windows\\Temp\\Zelvor-vs_BuildTools.exe");
}

TEST(VswhereCommandLine, ProgramInQuotesThenTheArguments) {
    // The arguments text itself begins with the quote that closes the program path, so only the
    // opening quote is added in front.
    EXPECT_EQ(VswhereCommandLine("C:\\Program Files (x86)\\vswhere.exe", "\" -latest -property installationPath"),
              "\"C:\\Program Files (x86)\\vswhere.exe\" -latest -property installationPath");
}

// Windows on another drive, or a language that names the folders otherwise:
// the tools are looked for where the system's known folders are.
TEST(ProgramFilesPlaces, FollowTheKnownFoldersAndSkipOneTheSystemCannotName) {
    const ProgramFilesFolders elsewhere{"D:\\Programme", "D:\\Programme (x86)"};
    EXPECT_EQ(VswhereCandidates(elsewhere),
              (std::vector<std::string>{"D:\\Programme (x86)\\Microsoft Visual Studio\\Installer\\vswhere.exe",
                                        "D:\\Programme\\Microsoft Visual Studio\\Installer\\vswhere.exe"}));
    EXPECT_EQ(LlvmSearchPlaces("E:\\Users\\P\\AppData\\Local", elsewhere),
              (std::vector<std::string>{"E:\\Users\\P\\AppData\\Local\\Zelvor\\tools\\LLVM-20.1.8\\bin",
                                        "D:\\Programme\\LLVM\\bin", "D:\\Programme (x86)\\LLVM\\bin",
                                        "E:\\Users\\P\\AppData\\Local\\Programs\\LLVM\\bin"}));

    // An empty folder would make a path relative to the current folder.
    const ProgramFilesFolders onlyNative{"C:\\Program Files", ""};
    EXPECT_EQ(VswhereCandidates(onlyNative),
              std::vector<std::string>{"C:\\Program Files\\Microsoft Visual Studio\\Installer\\vswhere.exe"});
    EXPECT_EQ(LlvmSearchPlaces("L", onlyNative),
              (std::vector<std::string>{"L\\Zelvor\\tools\\LLVM-20.1.8\\bin", "C:\\Program Files\\LLVM\\bin",
                                        "L\\Programs\\LLVM\\bin"}));
    EXPECT_TRUE(VswhereCandidates({}).empty());
}

TEST(BuildToolsRestart, TheLineAndTheFailureThatFollowsSayWhatToDo) {
    EXPECT_EQ(BuildToolsRestartLine(),
              "Windows must restart to finish installing Visual Studio Build Tools; the installation goes on. Restart "
              "the PC when it is done.");
    EXPECT_EQ(WithPendingRestart("The game build failed (exit code 1)."),
              "The game build failed (exit code 1). Windows has not restarted since Visual Studio Build Tools were "
              "installed, and they need it to finish: restart the PC and run the installer again.");
}

TEST(ClangVersionFromOutput, VersionAndItsEdges) {
    const std::pair<std::string, std::string> cases[] = {
        {"clang version 20.1.8 \r\nTarget: x86_64-pc-windows-msvc\r\n", "20.1.8"},
        {"clang version 20.1.8\r\nTarget: x", "20.1.8"},
        {"clang version 19.1.0\nThread model: posix", "19.1.0"},
        {"clang version 20.1.8", "20.1.8"},  // ends with the output
        {"Ubuntu clang version 14.0.0-1ubuntu1 (x)", "14.0.0-1ubuntu1"},
        {"clang version ", ""},  // nothing follows
        {"clang version", ""},   // 13 characters, nothing after the words
        {"clang versio", ""},    // 12 characters
        {"garbage output without the words", ""},
        {"", ""},
        {"clang version \r\n", ""},  // the version ends at once
    };
    for (const auto& [output, version] : cases) {
        SCOPED_TRACE(output);
        EXPECT_EQ(ClangVersionFromOutput(output), version);
    }
}

TEST(LlvmCommandLines, QuotedProgramAndUnquotedFolderLast) {
    EXPECT_EQ(ClangVersionCommandLine("C:\\Program Files\\LLVM\\bin"),
              "\"C:\\Program Files\\LLVM\\bin\\clang.exe\" --version");
    const std::string arguments = LlvmInstallArguments("C:\\Users\\a b\\AppData\\Local\\Zelvor\\tools\\LLVM-20.1.8");
    EXPECT_EQ(arguments, "/S /D=C:\\Users\\a b\\AppData\\Local\\Zelvor\\tools\\LLVM-20.1.8");
    EXPECT_EQ(LlvmInstallCommandLine("C:\\dl dir\\LLVM-20.1.8-win64.exe", arguments),
              "\"C:\\dl dir\\LLVM-20.1.8-win64.exe\" " + arguments);
}

TEST(SdkCommandLines, EveryPathQuoted) {
    // Both paths contain a space, so a missing pair of quotes would split an argument and show in
    // the comparison.
    EXPECT_EQ(TarCommandLine("C:\\Windows\\System32\\tar.exe", "C:\\a b\\sdk.zip", "C:\\x y\\sdk.extracting"),
              "\"C:\\Windows\\System32\\tar.exe\" -xf \"C:\\a b\\sdk.zip\" -C \"C:\\x y\\sdk.extracting\"");
}

TEST(PowerShellQuote, DoublesEverySingleQuote) {
    struct Case {
        const char* path;
        const char* quoted;
    };
    // U+2018..U+201B end a PowerShell single-quoted string as ' does; their
    // neighbours U+2017 and U+201C and a cut sequence do not.
    const Case typographic[] = {
        {"C:\\Users\\O\xE2\x80\x99"
         "Brien",
         "'C:\\Users\\O\xE2\x80\x99\xE2\x80\x99"
         "Brien'"},
        {"\xE2\x80\x98"
         "a\xE2\x80\x9A"
         "b\xE2\x80\x9B",
         "'\xE2\x80\x98\xE2\x80\x98"
         "a\xE2\x80\x9A\xE2\x80\x9A"
         "b\xE2\x80\x9B\xE2\x80\x9B'"},
        {"x\xE2\x80\x97\xE2\x80\x9Cy", "'x\xE2\x80\x97\xE2\x80\x9Cy'"},
        {"'\xE2\x80\x99'", "'''\xE2\x80\x99\xE2\x80\x99'''"},
        {"end\xE2\x80", "'end\xE2\x80'"},
    };
    for (const Case& c : typographic) EXPECT_EQ(PowerShellQuote(c.path), c.quoted) << c.path;
    EXPECT_EQ(PowerShellQuote("C:\\plain"), "'C:\\plain'");
    EXPECT_EQ(PowerShellQuote("C:\\Users\\O'Brien\\a.zip"), "'C:\\Users\\O''Brien\\a.zip'");
    EXPECT_EQ(PowerShellQuote("''"), "''''''");
    EXPECT_EQ(PowerShellQuote(""), "''");
    EXPECT_EQ(PowerShellQuote("C:\\a $b & `c"), "'C:\\a $b & `c'");  // nothing else is special inside single quotes
}

TEST(ExpandArchiveCommandLine, OnePowerShellCommandInDoubleQuotes) {
    EXPECT_EQ(ExpandArchiveCommandLine("powershell.exe", "C:\\Users\\O'Brien\\sdk.zip",
                                       "C:\\Users\\O'Brien\\sdk.extracting"),
              "powershell.exe -NoProfile -ExecutionPolicy Bypass -Command \"Expand-Archive -LiteralPath "
              "'C:\\Users\\O''Brien\\sdk.zip' -DestinationPath 'C:\\Users\\O''Brien\\sdk.extracting' -Force\"");
}

TEST(SdkMirrorList, GivenUrlFirstThenTheBuiltInOnes) {
    const std::vector<std::string> builtIn = {"https://a/1.zip", "https://a/2.zip"};
    // An empty given URL adds no entry, so the first download attempt never goes to a blank
    // address.
    EXPECT_EQ(SdkMirrorList("", builtIn), builtIn);
    // A given URL is put in front and the built-in mirrors stay behind it in their order.
    EXPECT_EQ(SdkMirrorList("http://127.0.0.1/x.zip", builtIn),
              (std::vector<std::string>{"http://127.0.0.1/x.zip", "https://a/1.zip", "https://a/2.zip"}));
}
