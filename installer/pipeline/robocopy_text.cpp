#include "installer/pipeline/robocopy_text.h"

#include <charconv>
#include <sstream>

namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The decimal number that ends at `end` in the line, when there is one.
std::optional<uint32_t> NumberBefore(const std::string& line, size_t end) {
    size_t start = end;
    while (start > 0 && line[start - 1] >= '0' && line[start - 1] <= '9') --start;
    uint32_t value = 0;
    const auto [last, error] = std::from_chars(line.data() + start, line.data() + end, value);
    if (start == end || error != std::errc() || last != line.data() + end) return std::nullopt;
    return value;
}

// The code of "<n> (0x<n in hex>)" in the line, and where the text after it begins.
std::optional<std::pair<uint32_t, size_t>> ReportedCode(const std::string& line) {
    constexpr std::string_view kOpen = " (0x";
    constexpr size_t kDigits = 8;
    for (size_t at = line.find(kOpen); at != std::string::npos; at = line.find(kOpen, at + 1)) {
        const size_t digits = at + kOpen.size();
        if (digits + kDigits >= line.size() || line[digits + kDigits] != ')') continue;
        uint32_t hex = 0;
        const auto [last, error] = std::from_chars(line.data() + digits, line.data() + digits + kDigits, hex, 16);
        if (error != std::errc() || last != line.data() + digits + kDigits) continue;
        const auto decimal = NumberBefore(line, at);
        if (decimal && *decimal == hex) return std::make_pair(hex, digits + kDigits + 1);
    }
    return std::nullopt;
}

}  // namespace

std::string RobocopyCopyCommandLine(const std::string& robocopy, const std::string& from, const std::string& to) {
    return Quoted(robocopy) + " " + Quoted(from) + " " + Quoted(to) + " /E /R:1 /W:1 /NFL /NDL /XJ";
}

std::string RobocopyMoveFolderCommandLine(const std::string& robocopy, const std::string& from, const std::string& to) {
    return Quoted(robocopy) + " " + Quoted(from) + " " + Quoted(to) + " /E /MOVE /IS /R:1 /W:1 /NDL /XJ";
}

std::string RobocopyMoveFileCommandLine(const std::string& robocopy, const std::string& from, const std::string& to,
                                        const std::string& name) {
    return Quoted(robocopy) + " " + Quoted(from) + " " + Quoted(to) + " " + Quoted(name) + " /MOVE /IS /R:1 /W:1 /NDL";
}

bool RobocopyFailed(int32_t exitCode) { return exitCode < 0 || exitCode >= 8; }

std::optional<RobocopyFailure> FirstRobocopyFailure(const std::string& output, const std::vector<std::string>& roots) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        const auto code = ReportedCode(line);
        if (!code) continue;
        RobocopyFailure failure{code->first, {}};
        for (const std::string& root : roots) {
            const size_t at = root.empty() ? std::string::npos : line.find(root, code->second);
            if (at == std::string::npos) continue;
            failure.path = line.substr(at);
            while (!failure.path.empty() && (failure.path.back() == '\r' || failure.path.back() == ' ')) {
                failure.path.pop_back();
            }
            break;
        }
        return failure;
    }
    return std::nullopt;
}
