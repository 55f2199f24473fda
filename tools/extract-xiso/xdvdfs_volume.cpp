#include "tools/extract-xiso/xdvdfs_volume.h"

#include "tools/extract-xiso/xiso_error.h"

#include <cstring>
#include <string>

namespace {

bool HasMagicAt(const unsigned char* sector, std::size_t offset) {
    return std::memcmp(sector + offset, kVolumeMagic, kVolumeMagicLength) == 0;
}

}  // namespace

Volume FindVolume(ReadableFile& image) {
    const std::uint64_t imageSize = image.Size();
    if (imageSize == 0) throw IncompleteImageError("the image is empty (0 bytes)");
    unsigned char descriptor[kSectorSize];
    for (const DiscLayout& layout : kDiscLayouts) {
        const std::uint64_t descriptorOffset = layout.partitionOffset + std::uint64_t{kDescriptorSector} * kSectorSize;
        if (descriptorOffset + kSectorSize > imageSize) continue;
        image.ReadAt(descriptorOffset, descriptor, kSectorSize);
        if (!HasMagicAt(descriptor, 0) || !HasMagicAt(descriptor, kTrailingMagicOffset)) continue;

        Volume volume;
        volume.layoutName = layout.name;
        volume.partitionOffset = layout.partitionOffset;
        volume.partitionSize = imageSize - layout.partitionOffset;
        volume.rootSector = ReadLe32(descriptor + kRootSectorOffset);
        volume.rootSize = ReadLe32(descriptor + kRootSizeOffset);
        return volume;
    }
    // Too short even for the first place a descriptor can be: the start of a copy cut short.
    const std::uint64_t firstDescriptorEnd = std::uint64_t{kDescriptorSector + 1} * kSectorSize;
    if (imageSize < firstDescriptorEnd) {
        throw IncompleteImageError("the image ends after " + std::to_string(imageSize) +
                                   " bytes, before its volume descriptor (bytes " +
                                   std::to_string(firstDescriptorEnd - kSectorSize) + " to " +
                                   std::to_string(firstDescriptorEnd) + "): it looks incomplete");
    }
    throw XisoError(
        "not an Xbox disc image: no XDVDFS volume descriptor (\"MICROSOFT*XBOX*MEDIA\") "
        "at any known game partition offset (plain, XGD1, XGD2, XGD3)");
}
