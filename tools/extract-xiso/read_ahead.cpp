#include "tools/extract-xiso/read_ahead.h"

#include "tools/extract-xiso/block_copy.h"
#include "tools/extract-xiso/xiso_error.h"

#include <algorithm>
#include <system_error>

ReadAhead::ReadAhead(ReadableFile& image, std::vector<ImagePiece> pieces)
    : image_(image), pieces_(std::move(pieces)), buffers_(kReadAheadBuffers) {
    for (std::size_t i = 0; i < buffers_.size(); ++i) freeBuffers_.push_back(i);
    try {
        reader_ = std::thread(&ReadAhead::ReadPieces, this);
    } catch (const std::system_error& error) {
        throw XisoError(std::string("cannot start reading: ") + error.what());
    }
}

ReadAhead::~ReadAhead() {
    {
        std::lock_guard<std::mutex> guard(lock_);
        stop_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

void ReadAhead::ReadPieces() {
    for (const ImagePiece& piece : pieces_) {
        std::uint64_t offset = piece.offset;
        std::uint64_t left = piece.size;
        while (left > 0) {
            std::size_t buffer = 0;
            {
                std::unique_lock<std::mutex> guard(lock_);
                changed_.wait(guard, [this] { return stop_ || !freeBuffers_.empty(); });
                if (stop_) return;
                buffer = freeBuffers_.back();
                freeBuffers_.pop_back();
            }
            const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(left, kCopyBlockSize));
            try {
                image_.ReadAt(offset, buffers_[buffer].data(), count);
            } catch (...) {
                std::lock_guard<std::mutex> guard(lock_);
                readError_ = std::current_exception();
                changed_.notify_all();
                return;
            }
            {
                std::lock_guard<std::mutex> guard(lock_);
                filled_.push_back({buffer, count});
            }
            changed_.notify_all();
            offset += count;
            left -= count;
        }
    }
}

void ReadAhead::WriteNextPiece(WritableFile& target) {
    std::uint64_t left = pieces_.at(nextPiece_++).size;
    while (left > 0) {
        Block block{};
        {
            std::unique_lock<std::mutex> guard(lock_);
            // Blocks read before a failure are still written first.
            changed_.wait(guard, [this] { return !filled_.empty() || readError_; });
            if (filled_.empty()) std::rethrow_exception(readError_);
            block = filled_.front();
            filled_.pop_front();
        }
        target.Write(buffers_[block.buffer].data(), block.count);
        {
            std::lock_guard<std::mutex> guard(lock_);
            freeBuffers_.push_back(block.buffer);
        }
        changed_.notify_all();
        left -= block.count;
    }
}
