#pragma once
// Extraction reads the image and writes the files at the same time: one thread
// reads the bytes of the larger files ahead, in the order they are written,
// into a few buffers that the writing thread empties. Reading and writing then
// cost the slower of the two instead of their sum, and memory stays at the
// buffers' size whatever the size of the image. The writing thread copies a
// file of one block or less itself, as handing it between threads costs more
// than it saves. Measured against one thread for every file (medians of nine
// rounds taking turns): nine files of 64 to 256 MiB extracted in 77 % of the
// time under Wine and 69 % natively; a tree of 10,000 files of 1 to 32 KiB
// took no less time and a fifth more CPU time when they went through the
// reading thread.

#include "tools/extract-xiso/block_copy.h"
#include "tools/extract-xiso/image_files.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

inline constexpr std::size_t kReadAheadBuffers = 3;
// Files of this size and more are read ahead.
inline constexpr std::uint64_t kReadAheadMinimum = kCopyBlockSize + 1;

struct ImagePiece {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

class ReadAhead {
public:
    // Starts reading `pieces` of `image`; other reads of the image may run at the same time.
    ReadAhead(ReadableFile& image, std::vector<ImagePiece> pieces);
    // Stops the reading thread, also when the writer gave up half-way.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Writes the next piece to `target`; throws what reading it threw.
    void WriteNextPiece(WritableFile& target);

private:
    struct Block {
        std::size_t buffer;
        std::size_t count;
    };

    void ReadPieces();

    ReadableFile& image_;
    const std::vector<ImagePiece> pieces_;
    std::size_t nextPiece_ = 0;
    std::vector<CopyBuffer> buffers_;

    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::size_t> freeBuffers_;
    std::deque<Block> filled_;
    std::exception_ptr readError_;
    bool stop_ = false;
    std::thread reader_;
};
