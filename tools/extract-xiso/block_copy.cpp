/*
 * Moves a byte range between files block by block through the caller's buffer: 2.5 MiB goes as 1,
 * 1 and 0.5 MiB.
 */
#include "tools/extract-xiso/block_copy.h"

#include <algorithm>

void CopyBlocks(ReadableFile& source, std::uint64_t offset, std::uint64_t size, WritableFile& target,
                CopyBuffer& buffer) {
    while (size > 0) {
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyBlockSize));
        source.ReadAt(offset, buffer.data(), count);
        target.Write(buffer.data(), count);
        offset += count;
        size -= count;
    }
}
