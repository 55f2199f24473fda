#include "tools/extract-xiso/entry_name.h"

#include <algorithm>
#include <array>

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Windows opens these as devices whatever the folder or extension.
bool IsReservedDeviceName(std::string_view name) {
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
    static constexpr std::array<std::string_view, 4> kPlain = {"CON", "PRN", "AUX", "NUL"};
    for (std::string_view device : kPlain) {
        if (SameEntryName(base, device)) return true;
    }
    if (base.size() < 4) return false;
    const std::string_view stem = base.substr(0, 3);
    if (!SameEntryName(stem, "COM") && !SameEntryName(stem, "LPT")) return false;
    // A digit, or superscript 1 to 3: in UTF-8 (the tool's code page) and in
    // the Western code page of older systems.
    static constexpr std::array<std::string_view, 6> kSuperscripts = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3",
                                                                      "\xB9",     "\xB2",     "\xB3"};
    const std::string_view number = base.substr(3);
    if (number.size() == 1 && number[0] >= '0' && number[0] <= '9') return true;
    return std::find(kSuperscripts.begin(), kSuperscripts.end(), number) != kSuperscripts.end();
}

}  // namespace

std::string EntryNameProblem(std::string_view name) {
    if (name.empty()) return "empty name";
    if (name.size() > kMaxEntryNameLength) return "name longer than 255 characters";
    if (name == "." || name == "..") return "name \"" + std::string(name) + "\" is not allowed";
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return "name contains a control character";
        if (c == '/' || c == '\\') return "name contains a path separator";
        if (c == ':') return "name contains a drive or stream colon";
        if (c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') {
            return "name contains the character '" + std::string(1, c) + "', which Windows does not allow";
        }
    }
    // Windows drops trailing dots and blanks, so "a." would land on "a" and "..." on the folder itself.
    if (name.back() == '.' || name.back() == ' ') return "name ends with a dot or a blank";
    if (IsReservedDeviceName(name)) return "name is a reserved device name";
    return {};
}

bool SameEntryName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

bool EntryNameLess(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(UpperAscii(x)) < static_cast<unsigned char>(UpperAscii(y));
    });
}
