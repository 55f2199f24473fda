/*
 * Plain, case-sensitive substring searches, so a switch may stand anywhere and in any order.
 */
#include "launcher/ui/launcher_command_line.h"

bool wants_help(const std::string& command_line) {
    return command_line.find("--help") != std::string::npos || command_line.find("-h") != std::string::npos;
}

bool wants_update_check(const std::string& command_line) {
    return command_line.find("--check-update") != std::string::npos;
}
