#pragma once
// The directory of an .ico file and the icon-group resource built from it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

struct IconImage {
    uint16_t resourceId = 0;  // RT_ICON id: position in the file + 1
    uint32_t offset = 0;
    uint32_t size = 0;
};

struct IconResources {
    std::vector<IconImage> images;
    std::vector<uint8_t> group;  // RT_GROUP_ICON data: 6 + 14 * count bytes
};

// Parses an .ico file. Empty when it is not an icon (type other than 1), has no
// images, is shorter than its directory, or names image data outside the file:
// an icon is embedded whole or not at all.
std::optional<IconResources> ParseIconFile(const std::vector<uint8_t>& file);
