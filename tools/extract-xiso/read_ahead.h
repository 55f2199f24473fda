#pragma once
// Extraction reads the image and writes the files at the same time: one thread
// reads the files' bytes ahead, in the order they are written, into a few
// buffers that the writing thread empties. Reading and writing then cost the
// slower of the two instead of their sum, and memory stays at the buffers'
// size whatever the size of the image.

#include "tools/extract-xiso/image_files.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

inline constexpr std::size_t kReadAheadBuffers = 3;

struct ImagePiece {
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
};

class ReadAhead {
public:
    // Starts reading `pieces` of `image`, which nothing else reads until this ends.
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
    std::vector<std::vector<char>> buffers_;

    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::size_t> freeBuffers_;
    std::deque<Block> filled_;
    std::exception_ptr readError_;
    bool stop_ = false;
    std::thread reader_;
};
