#include "launcher/uninstall/uninstall.h"

#include "common/install_record.h"
#include "common/uninstall_entry.h"

#include <charconv>

namespace {

constexpr const char* leftover_switch = "--remove-leftovers ";
constexpr const char* elevated_switch = "--elevated-part";
constexpr const char* account_switch = "--for-user ";
constexpr size_t kept_shown = 10;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool wants_uninstall(const std::string& command_line) { return command_line.find("--uninstall") != std::string::npos; }

bool wants_quiet(const std::string& command_line) { return command_line.find("--quiet") != std::string::npos; }

std::string elevated_part_arguments(const std::string& player_sid) {
    return std::string("--uninstall ") + elevated_switch + " " + account_switch + player_sid;
}

bool wants_elevated_part(const std::string& command_line) {
    return command_line.find(elevated_switch) != std::string::npos;
}

std::optional<std::string> player_account(const std::string& command_line) {
    const size_t at = command_line.find(account_switch);
    if (at == std::string::npos) return std::nullopt;
    const size_t start = at + std::char_traits<char>::length(account_switch);
    const std::string sid = command_line.substr(start, command_line.find(' ', start) - start);
    // Domain and local accounts; the well-known SIDs of groups (Users,
    // Everyone) have other authorities and would name every account.
    const std::string account_prefix = "S-1-5-21-";
    if (sid.rfind(account_prefix, 0) != 0 || sid.size() == account_prefix.size()) return std::nullopt;
    bool part_started = false;
    for (size_t i = account_prefix.size(); i < sid.size(); ++i) {
        if (is_digit(sid[i])) {
            part_started = true;
        } else if (sid[i] != '-' || !part_started) {
            return std::nullopt;
        } else {
            part_started = false;
        }
    }
    if (!part_started) return std::nullopt;
    return sid;
}

std::string leftover_arguments(uintptr_t process_handle, const std::string& path) {
    return leftover_switch + std::to_string(process_handle) + " \"" + path + "\"";
}

std::optional<LeftoverOrder> leftover_order(const std::string& command_line) {
    const size_t at = command_line.find(leftover_switch);
    if (at == std::string::npos) return std::nullopt;
    const char* first = command_line.data() + at + std::char_traits<char>::length(leftover_switch);
    const char* end = command_line.data() + command_line.size();
    LeftoverOrder order;
    const auto [next, error] = std::from_chars(first, end, order.process_handle);
    if (error != std::errc() || order.process_handle == 0) return std::nullopt;
    // A path holds no quote, so the one that closes it is the last.
    const std::string rest(next, end);
    const size_t open = rest.find(" \"");
    const size_t close = rest.rfind('"');
    if (open != 0 || close <= 1) return std::nullopt;
    order.path = rest.substr(2, close - 2);
    if (order.path.empty()) return std::nullopt;
    return order;
}

std::string uninstall_question(const std::string& folder, const std::string& saves_folder) {
    return "Remove 2010 Korvel Velmora Ostrevia from " + folder +
           "?\n\nThe installed files, settings and shortcuts are removed; files you added stay.\n"
           "Your saves and achievements stay in " +
           saves_folder + ".\nThe build tools (Visual Studio Build Tools, LLVM) stay installed for other uses.";
}

std::string cache_choice_label(const std::string& cache_folder, uint64_t cache_bytes) {
    return "Also remove the download cache in " + cache_folder + " (" + SizeText(cache_bytes) + ")";
}

std::string not_installed_text(const std::string& folder) {
    return folder + " holds no installation of 2010 Korvel Velmora Ostrevia. Nothing was removed.";
}

std::string no_record_text(const std::string& folder) {
    return folder + " holds no list of the files its installation put there (" + kInstallRecordName +
           "). Nothing was removed. Install the game into this folder again, then remove it.";
}

std::string record_refused_text(const std::string& folder, const std::string& refusal) {
    return "The list of installed files in " + folder + " (" + kInstallRecordName + ") " + refusal +
           ". Nothing was removed.";
}

std::string in_saves_folder_text(const std::string& folder, const std::string& saves_folder) {
    return folder + " lies in the folder of your saves and achievements, " + saves_folder +
           ", and a removal never deletes anything there. Nothing was removed.";
}

std::string game_running_text(const std::string& folder) {
    return "2010 Korvel Velmora Ostrevia is running from " + folder +
           ". Close the game and its settings window, then start the removal again.";
}

std::string elevation_failed_text(const std::string& folder) {
    return "Removing " + folder + " needs administrator rights, and elevation was declined or failed.";
}

std::string in_use_reason(const std::string& relative) { return relative + " is in use by another program"; }

std::string uninstall_done_text(const std::string& saves_folder, const std::string& folder,
                                const std::vector<std::string>& kept) {
    std::string text = "2010 Korvel Velmora Ostrevia was removed.";
    if (!kept.empty()) {
        text += " These files were not installed with it and were kept in " + folder + ":";
        for (size_t i = 0; i < kept.size() && i < kept_shown; ++i) text += "\n" + kept[i];
        if (kept.size() > kept_shown) text += "\nand " + std::to_string(kept.size() - kept_shown) + " more";
        text += "\n";
    } else {
        text += " ";
    }
    return text + "Your saves and achievements are still in " + saves_folder + ".";
}

std::string uninstall_failed_text(const std::vector<std::string>& reasons) {
    std::string text = "2010 Korvel Velmora Ostrevia was not removed completely:";
    for (const std::string& reason : reasons) text += "\n" + reason;
    return text + "\n\nClose what uses these files, then start the removal again.";
}
