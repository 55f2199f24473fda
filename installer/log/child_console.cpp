#include "installer/log/child_console.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

std::string CommandProgram(std::string_view commandLine) {
    std::string_view program = commandLine.substr(std::min(commandLine.find_first_not_of(' '), commandLine.size()));
    if (!program.empty() && program.front() == '"') {
        program.remove_prefix(1);
        return std::string(program.substr(0, program.find('"')));
    }
    return std::string(program.substr(0, program.find(' ')));
}

namespace {

// The program's file name, lower case and without ".exe".
std::string ProgramName(std::string_view commandLine) {
    const std::string path = CommandProgram(commandLine);
    std::string_view program = path;
    const std::size_t folderEnd = program.find_last_of("\\/");
    if (folderEnd != std::string_view::npos) program.remove_prefix(folderEnd + 1);
    std::string name(program);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

}  // namespace

bool ChildNeedsConsole(std::string_view commandLine) {
    constexpr std::array<std::string_view, 3> kInterpreters = {"cmd", "powershell", "pwsh"};
    const std::string name = ProgramName(commandLine);
    return std::find(kInterpreters.begin(), kInterpreters.end(), name) != kInterpreters.end();
}
