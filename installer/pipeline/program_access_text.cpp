#include "installer/pipeline/program_access_text.h"

#include <algorithm>
#include <cctype>

namespace {

bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    return text.size() > suffix.size() && std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool IsProgramFileName(const std::string& name) {
    return EndsWithIgnoringCase(name, ".exe") || EndsWithIgnoringCase(name, ".dll");
}

std::vector<std::string> ProgramAccessCommandLines(const std::string& icacls, const std::string& file) {
    const std::string head = "\"" + icacls + "\" \"" + file + "\" ";
    const std::string tail = " /C /L /Q";
    // The owner may always rewrite the list: a file the player once replaced is theirs.
    // The reset drops every entry made for the file alone (the grant's, any the player added).
    return {head + "/setowner *S-1-5-32-544" + tail, head + "/reset" + tail,
            head + "/inheritance:r /grant:r *S-1-5-32-544:(F) *S-1-5-18:(F) *S-1-5-32-545:(RX)" + tail};
}
