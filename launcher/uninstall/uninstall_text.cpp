#include "launcher/uninstall/uninstall_text.h"

#include "common/uninstall_entry_text.h"

#include <charconv>

namespace {

constexpr const char* leftover_switch = "--remove-leftovers ";

}  // namespace

bool wants_uninstall(const std::string& command_line) {
    return command_line.find("--uninstall") != std::string::npos;
}

bool wants_quiet(const std::string& command_line) { return command_line.find("--quiet") != std::string::npos; }

std::string leftover_arguments(uintptr_t process_handle, const std::string& folder) {
    return leftover_switch + std::to_string(process_handle) + " \"" + folder + "\"";
}

std::optional<LeftoverOrder> leftover_order(const std::string& command_line) {
    const size_t at = command_line.find(leftover_switch);
    if (at == std::string::npos) return std::nullopt;
    const char* first = command_line.data() + at + std::char_traits<char>::length(leftover_switch);
    const char* end = command_line.data() + command_line.size();
    LeftoverOrder order;
    const auto [next, error] = std::from_chars(first, end, order.process_handle);
    if (error != std::errc() || order.process_handle == 0) return std::nullopt;
    // A folder name holds no quote, so the one that closes it is the last.
    const std::string rest(next, end);
    const size_t open = rest.find(" \"");
    const size_t close = rest.rfind('"');
    if (open != 0 || close <= 1) return std::nullopt;
    order.folder = rest.substr(2, close - 2);
    if (order.folder.empty()) return std::nullopt;
    return order;
}

std::string uninstall_question(const std::string& folder, const std::string& saves_folder) {
    return "Remove 2010 Korvel Velmora Ostrevia from " + folder +
           "?\n\nThe game folder, its settings and its shortcuts are removed.\n"
           "Your saves and achievements stay in " + saves_folder +
           ".\nThe build tools (Visual Studio Build Tools, LLVM) stay installed for other uses.";
}

std::string cache_choice_label(const std::string& cache_folder, uint64_t cache_bytes) {
    return "Also remove the download cache in " + cache_folder + " (" + SizeText(cache_bytes) + ")";
}

std::string not_installed_text(const std::string& folder) {
    return folder + " holds no installation of 2010 Korvel Velmora Ostrevia. Nothing was removed.";
}

std::string game_running_text(const std::string& folder) {
    return "2010 Korvel Velmora Ostrevia is running from " + folder +
           ". Close the game and its settings window, then start the removal again.";
}

std::string elevation_failed_text(const std::string& folder) {
    return "Removing " + folder + " needs administrator rights, and elevation was declined or failed.";
}

std::string uninstall_done_text(const std::string& saves_folder) {
    return "2010 Korvel Velmora Ostrevia was removed. Your saves and achievements are still in " + saves_folder + ".";
}

std::string uninstall_failed_text(const std::vector<std::string>& reasons) {
    std::string text = "2010 Korvel Velmora Ostrevia was not removed completely:";
    for (const std::string& reason : reasons) text += "\n" + reason;
    return text + "\n\nClose what uses these files, then start the removal again.";
}
