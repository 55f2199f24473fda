#include "installer/pipeline/program_access_text.h"

#include "common/text_trim.h"

bool IsProgramFileName(const std::string& name) {
    // A name that is the extension alone is no program.
    return name.size() > 4 && (EndsWithIgnoringCase(name, ".exe") || EndsWithIgnoringCase(name, ".dll"));
}

std::vector<std::string> ProgramAccessCommandLines(const std::string& icacls, const std::string& file) {
    const std::string head = "\"" + icacls + "\" \"" + file + "\" ";
    const std::string tail = " /C /L /Q";
    // The owner may always rewrite the list: a file the player once replaced is theirs.
    // The reset drops every entry made for the file alone (the grant's, any the player added).
    return {head + "/setowner *S-1-5-32-544" + tail, head + "/reset" + tail,
            head + "/inheritance:r /grant:r *S-1-5-32-544:(F) *S-1-5-18:(F) *S-1-5-32-545:(RX)" + tail};
}
