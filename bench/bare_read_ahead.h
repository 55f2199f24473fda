#pragma once
// The read-ahead of the bare copy loops, the same as extract-xiso's: a second
// thread reads the files larger than one block, in the order they are written,
// into three 1 MiB buffers that the copying thread empties; a file of one block
// or less the copying thread reads itself. A loop that reads and writes one
// after the other pays for both, while the tool pays for the slower: it was no
// floor for the tool.

#include "bench/piece_list.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

inline constexpr std::size_t kBareBlock = std::size_t{1} << 20;

// On a page boundary, as dd's: the system copies into a buffer a few bytes
// past one several times slower.
struct alignas(4096) BareBuffer {
    char bytes[kBareBlock];
};

// Reads count bytes of the image at offset into buffer; false unless all came.
using BareRead = std::function<bool(std::uint64_t offset, char* buffer, std::size_t count)>;

class BareReadAhead {
public:
    BareReadAhead(BareRead read, const std::vector<ImagePieceLine>& pieces) : read_(std::move(read)) {
        for (const ImagePieceLine& piece : pieces) {
            if (!piece.isFolder && piece.size > kBareBlock) ahead_.push_back(piece);
        }
        reader_ = std::thread(&BareReadAhead::ReadAll, this);
    }
    ~BareReadAhead() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        reader_.join();
    }
    BareReadAhead(const BareReadAhead&) = delete;
    BareReadAhead& operator=(const BareReadAhead&) = delete;

    // The next block of the files read ahead, once it is read, and its size;
    // null when reading it failed. Hand it back with Release once written.
    const char* Next(std::size_t& count) {
        std::unique_lock<std::mutex> guard(lock_);
        changed_.wait(guard, [this] { return filled_ > released_ || failed_; });
        if (filled_ == released_) return nullptr;
        count = counts_[released_ % kBuffers];
        return buffers_[released_ % kBuffers].bytes;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> guard(lock_);
            ++released_;
        }
        changed_.notify_all();
    }

private:
    static constexpr std::size_t kBuffers = 3;

    void ReadAll() {
        for (const ImagePieceLine& piece : ahead_) {
            for (std::uint64_t done = 0; done < piece.size; done += kBareBlock) {
                {
                    std::unique_lock<std::mutex> guard(lock_);
                    changed_.wait(guard, [this] { return stop_ || filled_ - released_ < kBuffers; });
                    if (stop_) return;
                }
                // The buffer is the reader's alone until filled_ counts it.
                const std::size_t slot = filled_ % kBuffers;
                const std::size_t count = piece.size - done < kBareBlock ? piece.size - done : kBareBlock;
                const bool ok = read_(piece.offset + done, buffers_[slot].bytes, count);
                {
                    std::lock_guard<std::mutex> guard(lock_);
                    if (ok) {
                        counts_[slot] = count;
                        ++filled_;
                    } else {
                        failed_ = true;
                    }
                }
                changed_.notify_all();
                if (!ok) return;
            }
        }
    }

    BareRead read_;
    std::vector<ImagePieceLine> ahead_;
    std::vector<BareBuffer> buffers_ = std::vector<BareBuffer>(kBuffers);
    std::size_t counts_[kBuffers] = {};
    std::mutex lock_;
    std::condition_variable changed_;
    std::uint64_t filled_ = 0;
    std::uint64_t released_ = 0;
    bool failed_ = false;
    bool stop_ = false;
    std::thread reader_;
};
