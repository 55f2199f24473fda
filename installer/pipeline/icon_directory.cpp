#include "installer/pipeline/icon_directory.h"

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kFileEntrySize = 16;
constexpr size_t kGroupEntrySize = 14;

uint16_t Read16(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<uint32_t>(Read16(bytes, at)) | static_cast<uint32_t>(Read16(bytes, at + 2)) << 16;
}

void Append16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Append32(std::vector<uint8_t>& out, uint32_t value) {
    Append16(out, static_cast<uint16_t>(value));
    Append16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace

std::optional<IconResources> ParseIconFile(const std::vector<uint8_t>& file) {
    if (file.size() < kHeaderSize) return std::nullopt;
    const uint16_t type = Read16(file, 2);
    const uint16_t count = Read16(file, 4);
    if (type != 1 || count == 0) return std::nullopt;
    if (file.size() < kHeaderSize + kFileEntrySize * count) return std::nullopt;

    IconResources result;
    result.group.reserve(kHeaderSize + kGroupEntrySize * count);
    Append16(result.group, 0);
    Append16(result.group, 1);
    Append16(result.group, count);
    for (uint16_t i = 0; i < count; ++i) {
        const size_t entry = kHeaderSize + kFileEntrySize * i;
        IconImage image;
        image.resourceId = static_cast<uint16_t>(i + 1);
        image.size = Read32(file, entry + 8);
        image.offset = Read32(file, entry + 12);
        // 64-bit sum: offset and size are each up to 4 GiB.
        if (static_cast<uint64_t>(image.offset) + image.size > file.size()) return std::nullopt;
        // Width, height, colours, reserved, planes and bit count pass unchanged.
        result.group.insert(result.group.end(), file.begin() + entry, file.begin() + entry + 8);
        Append32(result.group, image.size);
        Append16(result.group, image.resourceId);
        result.images.push_back(image);
    }
    return result;
}
