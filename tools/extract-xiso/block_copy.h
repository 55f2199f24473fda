#pragma once

#include "tools/extract-xiso/image_files.h"

#include <cstdint>
#include <vector>

// Files are copied in blocks of this size (one buffer when making an image, a
// few when extracting), so memory stays the same whatever the size of the
// image or of its files.
inline constexpr std::size_t kCopyBlockSize = std::size_t{1} << 20;

// Copies `size` bytes of `source`, starting at `offset`, to the end of `target`.
void CopyBlocks(ReadableFile& source, std::uint64_t offset, std::uint64_t size, WritableFile& target,
                std::vector<char>& buffer);
