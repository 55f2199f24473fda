#include "tools/extract-xiso/read_ahead.h"

#include "tests/extract-xiso/xiso_test_files.h"
#include "tools/extract-xiso/block_copy.h"
#include "tools/extract-xiso/xiso_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// An image in memory whose bytes from `failAt` on cannot be read.
class MemoryImage : public ReadableFile {
public:
    MemoryImage(std::string bytes, std::uint64_t failAt) : bytes_(std::move(bytes)), failAt_(failAt) {}
    std::uint64_t Size() const override { return bytes_.size(); }
    void ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
        if (offset + count > failAt_) throw XisoError("cannot read at " + std::to_string(offset));
        std::memcpy(buffer, bytes_.data() + offset, count);
    }

private:
    std::string bytes_;
    std::uint64_t failAt_;
};

// A file that keeps what is written, or refuses every write.
class MemoryFile : public WritableFile {
public:
    explicit MemoryFile(bool full = false) : full_(full) {}
    void Write(const void* data, std::size_t count) override {
        if (full_) throw XisoError("disk full");
        bytes.append(static_cast<const char*>(data), count);
    }
    void Finish() override {}
    std::string bytes;

private:
    bool full_;
};

}  // namespace

TEST(ReadAhead, WritesEachPieceWholeAndInOrder) {
    const std::string image = PatternBytes(6 * kCopyBlockSize, 9);
    // More blocks than buffers, an empty piece, one byte, and pieces that overlap.
    const std::vector<ImagePiece> pieces = {{kCopyBlockSize / 2, 4 * kCopyBlockSize + 7},
                                            {100, 0},
                                            {5, 1},
                                            {0, 6 * kCopyBlockSize},
                                            {3, 2 * kCopyBlockSize}};
    MemoryImage source(image, image.size());
    ReadAhead reader(source, pieces);
    for (const ImagePiece& piece : pieces) {
        MemoryFile file;
        reader.WriteNextPiece(file);
        EXPECT_TRUE(file.bytes == image.substr(piece.offset, piece.size)) << piece.offset << "+" << piece.size;
    }
}

TEST(ReadAhead, AReadFailureComesAfterTheBlocksBeforeIt) {
    const std::string image = PatternBytes(4 * kCopyBlockSize, 4);
    MemoryImage source(image, 3 * kCopyBlockSize);
    ReadAhead reader(source, {{0, 2 * kCopyBlockSize}, {2 * kCopyBlockSize, 2 * kCopyBlockSize}});
    MemoryFile first;
    reader.WriteNextPiece(first);
    EXPECT_EQ(first.bytes.size(), 2 * kCopyBlockSize);
    MemoryFile second;
    try {
        reader.WriteNextPiece(second);
        ADD_FAILURE() << "the read failure was not reported";
    } catch (const XisoError& error) {
        EXPECT_STREQ(error.what(), ("cannot read at " + std::to_string(3 * kCopyBlockSize)).c_str());
    }
    EXPECT_EQ(second.bytes.size(), kCopyBlockSize);
}

TEST(ReadAhead, AWriteFailureStopsTheReaderWhileItWaitsForABuffer) {
    const std::string image = PatternBytes(8 * kCopyBlockSize, 5);
    MemoryImage source(image, image.size());
    for (int round = 0; round < 20; ++round) {
        ReadAhead reader(source, {{0, 8 * kCopyBlockSize}});
        MemoryFile full(true);
        EXPECT_THROW(reader.WriteNextPiece(full), XisoError);
    }  // each reader must end here instead of waiting for ever
}

// Wherever the allocator puts it, a buffer starts on a page and holds a whole
// block (the sanitizers of the native build check the bounds).
TEST(CopyBuffer, StartsOnAPageAndHoldsABlock) {
    std::vector<CopyBuffer> buffers(5);
    for (CopyBuffer& buffer : buffers) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % 4096, 0u);
        std::memset(buffer.data(), 0x5A, kCopyBlockSize);
    }
}
