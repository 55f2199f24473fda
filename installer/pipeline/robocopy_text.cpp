#include "installer/pipeline/robocopy_text.h"

namespace {

std::string RobocopyCommandLine(const std::string& robocopy, const std::string& from, const std::string& to,
                                const std::string& moveSwitch) {
    return "\"" + robocopy + "\" \"" + from + "\" \"" + to + "\" /E" + moveSwitch + " /R:1 /W:1 /NFL /NDL /XJ";
}

}  // namespace

std::string RobocopyCopyCommandLine(const std::string& robocopy, const std::string& from, const std::string& to) {
    return RobocopyCommandLine(robocopy, from, to, "");
}

std::string RobocopyMoveCommandLine(const std::string& robocopy, const std::string& from, const std::string& to,
                                    const std::vector<std::string>& keptFiles) {
    std::string commandLine = RobocopyCommandLine(robocopy, from, to, " /MOVE");
    if (keptFiles.empty()) return commandLine;
    commandLine += " /XF";
    for (const std::string& file : keptFiles) commandLine += " \"" + file + "\"";
    return commandLine;
}

bool RobocopyFailed(int32_t exitCode) { return exitCode < 0 || exitCode >= 8; }
