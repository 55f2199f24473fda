#pragma once

#include "tools/extract-xiso/image_files.h"

#include <cstdint>
#include <vector>

// Files are copied in blocks of this size (one buffer when making an image, a
// few when extracting), so memory stays the same whatever the size of the
// image or of its files.
inline constexpr std::size_t kCopyBlockSize = std::size_t{1} << 20;

// One block of memory that starts on a page boundary. The system copies file
// data between its cache and a buffer several times slower when the buffer
// starts a few bytes past a page boundary and the data on one (each load then
// waits on a recent store 4 KiB away): 2 GiB from page-aligned offsets took
// three times as long through a buffer 16 bytes past a page.
class CopyBuffer {
public:
    CopyBuffer() : storage_(kCopyBlockSize + kPageSize) {}
    char* data() {
        const auto address = reinterpret_cast<std::uintptr_t>(storage_.data());
        return storage_.data() + (kPageSize - address % kPageSize) % kPageSize;
    }

private:
    static constexpr std::size_t kPageSize = 4096;
    std::vector<char> storage_;
};

// Copies `size` bytes of `source`, starting at `offset`, to the end of `target`.
void CopyBlocks(ReadableFile& source, std::uint64_t offset, std::uint64_t size, WritableFile& target,
                CopyBuffer& buffer);
