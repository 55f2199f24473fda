/*
 * Pins down which child command lines keep a console and how the program is cut out of a command
 * line. What decides is the program's whole file name, with letter case, folder, quotes and a
 * missing .exe making no difference; the arguments have no say.
 */
#include "installer/log/child_console.h"

#include <gtest/gtest.h>

TEST(ChildNeedsConsole, OnlyTheCommandInterpretersKeepAConsole) {
    const struct {
        const char* commandLine;
        bool needsConsole;
    } cases[] = {
        {"cmd /c taskkill /PID 12 /T /F >nul 2>&1", true},
        {"\"C:\\Windows\\System32\\cmd.exe\" /c rd /s /q \"C:\\x\"", true},
        {"CMD.EXE /c exit 3", true},
        {"powershell.exe -NoProfile -ExecutionPolicy Bypass -File \"C:\\p\\RunBuild.ps1\"", true},
        {"\"C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\PowerShell.exe\" -Command Expand-Archive", true},
        {"pwsh -File build.ps1", true},
        {"  cmd /c exit 0", true},
        {"\"C:\\Program Files\\Zelvor\\builder\\tools\\extract-xiso.exe\" -s -x -d \"C:\\g\" \"C:\\i.iso\"", false},
        {"\"C:\\Windows\\System32\\robocopy.exe\" \"C:\\a\" \"C:\\b\" /E /MOVE", false},
        {"\"C:\\Program Files\\LLVM\\bin\\clang.exe\" --version", false},
        {"\"C:\\Windows\\System32\\tar.exe\" -xf \"C:\\a.zip\"", false},
        // Named like an interpreter only in part, or only in a folder or an argument.
        {"\"C:\\cmd\\tool.exe\" /c", false},
        {"cmdx.exe /c", false},
        {"\"C:\\tools\\powershell-helper.exe\"", false},
        {"\"C:\\Program Files (x86)\\vswhere.exe\" -find cmd.exe", false},
        {"", false},
    };
    for (const auto& test : cases) {
        // The command line is printed on failure because the rows have no names of their own.
        EXPECT_EQ(ChildNeedsConsole(test.commandLine), test.needsConsole) << test.commandLine;
    }
}

TEST(CommandProgram, TheFirstWordWithoutItsQuotes) {
    // The closing quote ends the program, so the spaces in its path are kept and the later quoted
    // argument is left out. Without quotes the first space after the leading blanks ends it.
    EXPECT_EQ(CommandProgram("\"C:\\Program Files\\t.exe\" -x \"a b\""), "C:\\Program Files\\t.exe");
    EXPECT_EQ(CommandProgram("  C:\\tools\\t.exe -x"), "C:\\tools\\t.exe");
    // With no closing quote, the rest of the text is taken as the program.
    EXPECT_EQ(CommandProgram("\"C:\\cut"), "C:\\cut");
    EXPECT_EQ(CommandProgram(""), "");
}
