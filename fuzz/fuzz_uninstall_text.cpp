// Arbitrary folder texts and command lines through the uninstall's text
// logic: nothing may crash, a parsed leftover order must come back the same
// from the arguments made of it, the key name must not depend on letter case
// or trailing separators, and a file named below a folder lies in it.
// Input: a folder, a line feed, a command line.

#include "common/uninstall_entry.h"
#include "launcher/uninstall/uninstall.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string folder = input.substr(0, split);
    const std::string command_line = split == std::string::npos ? std::string() : input.substr(split + 1);

    const std::string key = UninstallKeyName(folder);
    if (key != UninstallKeyName(Upper(folder) + "\\/") || key.rfind(kUninstallKeyPrefix, 0) != 0) std::abort();
    if (folder.find_first_not_of("\\/") != std::string::npos && !PathIsInFolder(folder + "\\x.exe", folder)) {
        std::abort();
    }
    DriveRoot(folder);
    SizeText(size * 977);

    if (const auto order = leftover_order(command_line)) {
        const auto again = leftover_order(leftover_arguments(order->process_handle, order->path));
        if (!again || again->process_handle != order->process_handle || again->path != order->path) std::abort();
    }
    return 0;
}
