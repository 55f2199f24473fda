#include "installer/frontend/command_line.h"

#include "common/text_number.h"
#include "common/text_trim.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Decimal digits only, no sign, at most `limit`.
bool IsDecimalUpTo(const std::string& text, uint64_t limit) {
    if (text.empty() || text.size() > 20) return false;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        if (value > (limit - static_cast<uint64_t>(c - '0')) / 10) return false;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// The authority and sub-authorities of "S-1-<authority>-<sub>..." with one to
// fifteen sub-authorities, all decimal and in range; nothing otherwise.
std::optional<std::vector<std::string>> SidParts(const std::string& text) {
    constexpr uint64_t kAuthorityLimit = (uint64_t{1} << 48) - 1;
    constexpr uint64_t kSubAuthorityLimit = 0xFFFFFFFFu;
    constexpr size_t kMaxSubAuthorities = 15;
    if (text.rfind("S-1-", 0) != 0) return std::nullopt;
    std::vector<std::string> parts;
    size_t start = 4;
    for (size_t dash; (dash = text.find('-', start)) != std::string::npos; start = dash + 1) {
        parts.push_back(text.substr(start, dash - start));
    }
    parts.push_back(text.substr(start));
    if (parts.size() < 2 || parts.size() > kMaxSubAuthorities + 1) return std::nullopt;
    if (!IsDecimalUpTo(parts[0], kAuthorityLimit)) return std::nullopt;
    if (!std::all_of(parts.begin() + 1, parts.end(),
                     [](const std::string& part) { return IsDecimalUpTo(part, kSubAuthorityLimit); })) {
        return std::nullopt;
    }
    return parts;
}

}  // namespace

bool HasArgument(const std::vector<std::string>& args, const std::string& name) {
    return std::find(args.begin(), args.end(), name) != args.end();
}

bool ParseArguments(const std::vector<std::string>& args, InstallOptions& options, std::string& isoPath,
                    std::string& destination) {
    bool install = false;
    const size_t count = args.size();
    for (size_t i = 0; i < count; ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < count;
        if (arg == "--install") {
            install = true;
        } else if (arg == "--iso") {
            if (hasValue) options.isoPath = args[++i];
        } else if (arg == "--dest") {
            if (hasValue) options.destination = args[++i];
        } else if (arg == "--sdk-url") {
            if (hasValue) options.sdkArchiveUrl = args[++i];
        } else if (arg == "--sdk-zip") {
            if (hasValue) {
                options.sdkArchivePath = args[++i];
                options.sdkArchiveGiven = true;
            }
        } else if (arg == "--jobs") {
            // A value out of the 32-bit range counts as no number: automatic.
            options.jobs = hasValue ? ParseLeadingInt32(args[++i]).value_or(0) : 0;
        } else if (arg == "--offline") {
            options.offlineRequested = true;
        } else if (arg == "--llvm-exe") {
            if (hasValue) options.llvmInstallerPath = args[++i];
        } else if (arg == "--for-user") {
            // Given by the instance that asked for elevation only; not in the help.
            // Anything else than a SID could carry more icacls arguments.
            if (hasValue && IsAccountSidText(args[++i])) options.installingUserSid = args[i];
        }
    }

    if (!install) return false;

    // Positional form: --install <iso> <folder>.
    if (options.isoPath.empty() || options.destination.empty()) {
        for (size_t i = 0; i + 2 < count; ++i) {
            if (args[i] != "--install") continue;
            if (options.isoPath.empty()) options.isoPath = args[i + 1];
            if (options.destination.empty()) options.destination = args[i + 2];
        }
    }

    if (options.isoPath.empty() || options.destination.empty()) return false;
    options.destination = NormalizeDestination(options.destination);
    isoPath = options.isoPath;
    destination = options.destination;
    return true;
}

bool IsAccountSidText(const std::string& text) {
    // Relative ids below 1000 are the built-in accounts and groups of a domain
    // or machine (Administrator, Guest, Domain Users...).
    constexpr uint64_t kFirstAccountRid = 1000;
    const auto parts = SidParts(text);
    if (!parts || parts->size() != 6) return false;
    const std::vector<std::string>& p = *parts;
    if (p[0] == "5" && p[1] == "21") return !IsDecimalUpTo(p[5], kFirstAccountRid - 1);
    return p[0] == "12" && p[1] == "1";
}

std::string NormalizeDestination(const std::string& path) {
    std::string result = path;
    while (!result.empty() && (IsSeparator(result.back()) || result.back() == ' ')) result.pop_back();
    if (result.empty()) return result;
    if (EndsWithIgnoringCase(result, kGameFolderName)) return result;
    return result + "\\" + kGameFolderName;
}
