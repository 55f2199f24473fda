// Arbitrary bytes as an Xbox disc image, read the way -l reads one.
#include "tools/extract-xiso/xdvdfs_extract.h"
#include "tools/extract-xiso/xdvdfs_volume.h"
#include "tools/extract-xiso/xiso_error.h"

#include <cstdint>
#include <cstring>
#include <ostream>

namespace {

// The 32 sectors before the descriptor are never read, so the input starts at
// the descriptor and the fuzzer spends its bytes on what is parsed.
constexpr std::uint64_t kLeadBytes = std::uint64_t{kDescriptorSector} * kSectorSize;

class FuzzImage : public ReadableFile {
public:
    FuzzImage(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint64_t Size() const override { return kLeadBytes + size_; }

    void ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
        if (offset > Size() || count > Size() - offset) throw XisoError("read past the end");
        auto* bytes = static_cast<unsigned char*>(buffer);
        for (; count > 0 && offset < kLeadBytes; --count, ++offset) *bytes++ = 0;
        if (count > 0) std::memcpy(bytes, data_ + (offset - kLeadBytes), count);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzImage image(data, size);
    std::ostream discard(nullptr);
    try {
        const Volume volume = FindVolume(image);
        ListImage(image, volume, false, discard);
    } catch (const XisoError&) {
        // A rejected image is the expected outcome for most inputs.
    }
    return 0;
}
