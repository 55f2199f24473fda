#pragma once
// .ico files made in memory for the icon tests.

#include <cstdint>
#include <string>
#include <vector>

struct IconEntry {
    uint8_t width;
    uint8_t height;
    uint16_t bits;
    uint32_t size;
    uint32_t offset;  // 0: right after the previous image, filled; else no data
};

inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// An .ico file whose images follow the directory; image i is filled with byte 'A' + i.
inline std::vector<uint8_t> MakeIcon(const std::vector<IconEntry>& entries, uint16_t type = 1) {
    std::vector<uint8_t> file;
    Put16(file, 0);
    Put16(file, type);
    Put16(file, static_cast<uint16_t>(entries.size()));
    uint32_t next = static_cast<uint32_t>(6 + 16 * entries.size());
    std::vector<uint8_t> images;
    for (const IconEntry& e : entries) {
        file.insert(file.end(), {e.width, e.height, 16, 0});
        Put16(file, 1);
        Put16(file, e.bits);
        Put32(file, e.size);
        Put32(file, e.offset ? e.offset : next);
        if (e.offset) continue;
        next += e.size;
        images.insert(images.end(), e.size, static_cast<uint8_t>('A' + &e - entries.data()));
    }
    file.insert(file.end(), images.begin(), images.end());
    return file;
}

inline std::string AsString(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }
