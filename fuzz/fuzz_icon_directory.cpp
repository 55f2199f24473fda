// Arbitrary bytes as an .ico file: the parse must never read outside the input,
// and what it accepts must describe images that lie inside it.
#include "installer/pipeline/icon_directory.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> file(data, data + size);
    const auto icon = ParseIconFile(file);
    if (!icon) return 0;
    const size_t count = icon->images.size();
    if (count == 0 || icon->group.size() != 6 + 14 * count) std::abort();
    if (icon->group[4] != (count & 0xFF) || icon->group[5] != count >> 8) std::abort();
    for (size_t i = 0; i < count; ++i) {
        const IconImage& image = icon->images[i];
        if (image.resourceId != i + 1) std::abort();
        if (image.offset > size || image.size > size - image.offset) std::abort();
        const uint8_t* entry = icon->group.data() + 6 + 14 * i;
        if (entry[12] != ((i + 1) & 0xFF) || entry[13] != (i + 1) >> 8) std::abort();
    }
    return 0;
}
