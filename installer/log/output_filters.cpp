#include "installer/log/output_filters.h"

#include "common/text_number.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace {

bool ContainsAny(const std::string& line, std::initializer_list<std::string_view> needles) {
    for (const std::string_view needle : needles) {
        if (line.find(needle) != std::string::npos) return true;
    }
    return false;
}

int32_t LeadingNumberOrZero(const std::string& line, size_t from) {
    return ParseLeadingInt32(std::string_view(line).substr(from)).value_or(0);
}

}  // namespace

std::optional<BuildProgressUpdate> BuildProgressFromLine(const std::string& line, int32_t current) {
    const size_t open = line.find('[');
    if (open == std::string::npos) return std::nullopt;
    const size_t slash = line.find('/', open);
    if (slash == std::string::npos) return std::nullopt;
    const int32_t done = LeadingNumberOrZero(line, open + 1);
    const int32_t total = LeadingNumberOrZero(line, slash + 1);
    if (done <= 0 || total <= 0) return std::nullopt;

    // The bar is not capped at the build's end, but a counter like [2000000000/1]
    // must not overflow the position: it stops at the largest one.
    const double exact = 66 - std::trunc(done * -26.0 / total);
    const int32_t position = exact >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                          : static_cast<int32_t>(exact);
    if (position <= current) return std::nullopt;

    char status[160];
    std::snprintf(status, sizeof status, "Compiling game code... %d/%d", static_cast<int>(done),
                  static_cast<int>(total));
    return BuildProgressUpdate{position, status};
}

bool BuildLineIsLogged(const std::string& line) {
    return ContainsAny(line, {"error", "ERROR", "FAILED", "fatal", "warning", "[1/6]", "[2/6]", "[3/6]", "[4/6]",
                              "[5/6]", "[6/6]", "BUILD-OK",
                              "Visual Studio:", "LLVM:", "Tarnwell SDK:", "Workspace:", "Codegen summary", "Done in",
                              // PowerShell's own refusal of the script: a policy or a parameter.
                              "cannot be loaded", "CategoryInfo", "FullyQualifiedErrorId"});
}

// Only the progress lines, which begin with the word: a path holding it (an
// image under "D:\Recreating 2010") must not hide the tool's error line.
bool ExtractLineIsLogged(const std::string& line) {
    return !line.starts_with("extracting ") && !line.starts_with("creating ");
}

void KeepDroppedLine(std::deque<std::string>& dropped, const std::string& line) {
    dropped.push_back(line);
    if (dropped.size() > kDroppedLinesKept) dropped.pop_front();
}

bool ArchiveLineIsLogged(const std::string& line) { return ContainsAny(line, {"error", "Exception"}); }
