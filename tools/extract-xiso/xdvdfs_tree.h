#pragma once
// The directory tree of an XDVDFS volume: each folder is a table of entries
// linked as a binary tree by 16-bit offsets counted in 4-byte units.

#include "tools/extract-xiso/image_files.h"
#include "tools/extract-xiso/xdvdfs_volume.h"

#include <cstdint>
#include <functional>
#include <string>

inline constexpr std::size_t kEntryHeaderSize = 14;
inline constexpr std::uint8_t kFolderAttribute = 0x10;
inline constexpr int kMaxFolderDepth = 32;
inline constexpr char kSystemUpdateFolder[] = "$SystemUpdate";

struct ImageEntry {
    std::string name;
    std::string path;  // below the image root, joined with kPathSeparator
    bool isFolder = false;
    int depth = 0;                 // 0 for the entries of the root folder
    std::uint64_t dataOffset = 0;  // of a file's bytes, from the start of the image
    std::uint32_t size = 0;
};

// Sees a folder before what it holds; returning false leaves the folder's content out.
using EntryVisitor = std::function<bool(const ImageEntry&)>;

// Visits every entry, each folder's entries in name order, after checking the
// folder's entries: their names, their extents against the image size, and the
// tree for loops, shared tables and depth. Throws XisoError naming the folder.
void WalkImage(ReadableFile& image, const Volume& volume, const EntryVisitor& visit);

bool IsSystemUpdateFolder(const ImageEntry& entry);

// A name or path from an image as it can be shown: control characters as \xNN.
std::string PrintableName(const std::string& name);
