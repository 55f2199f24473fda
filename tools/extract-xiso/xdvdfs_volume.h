#pragma once
// The XDVDFS volume: where the game partition starts in an image, and its
// volume descriptor (sector 32 of the partition).

#include "tools/extract-xiso/image_files.h"

#include <cstdint>
#include <string>

inline constexpr std::uint32_t kSectorSize = 2048;
inline constexpr std::uint32_t kDescriptorSector = 32;
inline constexpr char kVolumeMagic[] = "MICROSOFT*XBOX*MEDIA";
inline constexpr std::size_t kVolumeMagicLength = sizeof kVolumeMagic - 1;
// The magic is repeated in the last bytes of the descriptor sector.
inline constexpr std::size_t kTrailingMagicOffset = kSectorSize - kVolumeMagicLength;
inline constexpr std::size_t kRootSectorOffset = 0x14;
inline constexpr std::size_t kRootSizeOffset = 0x18;

struct DiscLayout {
    const char* name;
    std::uint64_t partitionOffset;  // bytes from the start of the image
};

// The layouts dumps use, in the order they are tried: a plain game partition,
// and full-disc dumps whose game partition follows a video partition.
inline constexpr DiscLayout kDiscLayouts[] = {
    {"game partition image", 0},
    {"Xbox 360 XGD2 full disc", 0x0FD90000},
    {"Xbox 360 XGD3 full disc", 0x02080000},
    {"Xbox XGD1 full disc", 0x18300000},
};

struct Volume {
    const char* layoutName = "";
    std::uint64_t partitionOffset = 0;
    std::uint64_t partitionSize = 0;  // from the offset to the end of the image
    std::uint32_t rootSector = 0;
    std::uint32_t rootSize = 0;
};

// Finds the game partition of the first layout whose descriptor carries the
// magic in both places; throws XisoError when none does.
Volume FindVolume(ReadableFile& image);

inline std::uint16_t ReadLe16(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}
inline std::uint32_t ReadLe32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}
inline void WriteLe16(unsigned char* bytes, std::uint16_t value) {
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}
inline void WriteLe32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}
