// Arbitrary folder texts and command lines through the uninstall's text
// logic: nothing may crash, a parsed leftover order must come back the same
// from the arguments made of it, the key name must not depend on how the folder
// is spelt (letter case, trailing separators), and a file named below a folder
// lies in it.
// Input: a folder, a line feed, a command line.

#include "common/path_text.h"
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

// Not a folder: nothing but separators after any long-path prefix, nothing
// left once compared (".."), or a bare "\\?" or "\\?\UNC", which what follows
// makes a long-path prefix.
bool NamesAFolder(const std::string& folder) {
    std::string spelt = Upper(folder);
    for (char& c : spelt) {
        if (c == '/') c = '\\';
    }
    if (spelt == "\\\\?" || spelt == "\\\\?\\UNC") return false;
    size_t names = 0;
    for (const char* prefix : {"\\\\?\\UNC\\", "\\\\?\\"}) {
        if (spelt.rfind(prefix, 0) == 0) {
            names = std::string(prefix).size();
            break;
        }
    }
    return spelt.find_first_not_of('\\', names) != std::string::npos && !ComparablePathText(folder).empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\n');
    const std::string folder = input.substr(0, split);
    const std::string command_line = split == std::string::npos ? std::string() : input.substr(split + 1);

    const std::string key = UninstallKeyName(folder);
    if (key.rfind(kUninstallKeyPrefix, 0) != 0 || key != UninstallKeyName(Upper(folder))) std::abort();
    if (NamesAFolder(folder)) {
        if (key != UninstallKeyName(folder + "\\/") || !IsSameOrBelow(folder + "\\x.exe", folder)) std::abort();
    }
    DriveRoot(folder);
    SizeText(size * 977);

    if (const auto order = leftover_order(command_line)) {
        const auto again = leftover_order(leftover_arguments(order->process_handle, order->path));
        if (!again || again->process_handle != order->process_handle || again->path != order->path) std::abort();
    }
    return 0;
}
