#pragma once

#include "tools/extract-xiso/image_files.h"
#include "tools/extract-xiso/xdvdfs_volume.h"

#include <cstdint>
#include <ostream>
#include <string>

struct TreeTotals {
    std::uint64_t files = 0;
    std::uint64_t folders = 0;
    std::uint64_t bytes = 0;
};

// Writes every file and folder of the image below `target` (created with the
// folders above it when missing), one "creating" line per folder and one
// "extracting" line per file. The whole tree is checked first, so a bad image
// writes nothing.
TreeTotals ExtractImage(ReadableFile& image, const Volume& volume, const std::string& target, bool skipSystemUpdate,
                        std::ostream& out);

// One line per file with its size.
TreeTotals ListImage(ReadableFile& image, const Volume& volume, bool skipSystemUpdate, std::ostream& out);
