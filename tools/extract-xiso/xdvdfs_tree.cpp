#include "tools/extract-xiso/xdvdfs_tree.h"

#include "tools/extract-xiso/entry_name.h"
#include "tools/extract-xiso/xiso_error.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// No entry can start beyond the largest 16-bit offset, so no more of a table is ever read.
constexpr std::size_t kMaxReachableTable = 0xFFFF * 4 + kEntryHeaderSize + kMaxEntryNameLength;
constexpr std::uint16_t kPaddingOffset = 0xFFFF;

struct RawEntry {
    std::string name;
    std::uint8_t attributes = 0;
    std::uint32_t sector = 0;
    std::uint32_t size = 0;
};

struct TreeWalk {
    ReadableFile& image;
    const Volume& volume;
    const EntryVisitor& visit;
    std::set<std::uint32_t> seenTables;
};

std::string FolderText(const std::string& path) {
    return path.empty() ? "root folder" : "folder \"" + PrintableName(path) + "\"";
}

// Byte offset in the image of an extent of the partition, when it lies inside the image.
std::uint64_t CheckedExtent(const TreeWalk& walk, std::uint32_t sector, std::uint32_t size, const std::string& what) {
    const std::uint64_t start = std::uint64_t{sector} * kSectorSize;
    // A copy cut short and a damaged entry look the same here; either way
    // the image holds less than its volume names.
    if (start + size > walk.volume.partitionSize) {
        throw IncompleteImageError("the image ends after " +
                                   std::to_string(walk.volume.partitionOffset + walk.volume.partitionSize) +
                                   " bytes, before the end of the " + what + " (sector " + std::to_string(sector) +
                                   ", " + std::to_string(size) + " bytes): it looks incomplete");
    }
    return walk.volume.partitionOffset + start;
}

RawEntry ParseEntry(const std::vector<unsigned char>& table, std::size_t at, const std::string& where) {
    if (at + kEntryHeaderSize > table.size()) {
        throw XisoError(where + ": directory entry at offset " + std::to_string(at) +
                        " lies outside its directory table");
    }
    const std::size_t nameLength = table[at + 13];
    if (at + kEntryHeaderSize + nameLength > table.size()) {
        throw XisoError(where + ": directory entry at offset " + std::to_string(at) +
                        " runs past the end of its directory table");
    }
    if (at % kSectorSize + kEntryHeaderSize + nameLength > kSectorSize) {
        throw XisoError(where + ": directory entry at offset " + std::to_string(at) + " crosses a sector boundary");
    }
    RawEntry entry;
    entry.sector = ReadLe32(&table[at + 4]);
    entry.size = ReadLe32(&table[at + 8]);
    entry.attributes = table[at + 12];
    entry.name.assign(reinterpret_cast<const char*>(&table[at + kEntryHeaderSize]), nameLength);
    const std::string problem = EntryNameProblem(entry.name);
    if (!problem.empty()) {
        throw XisoError(where + ": bad entry name \"" + PrintableName(entry.name) + "\": " + problem);
    }
    return entry;
}

// The entries of one folder's table, in name order.
std::vector<RawEntry> ReadFolderTable(TreeWalk& walk, std::uint32_t sector, std::uint32_t size,
                                      const std::string& path) {
    const std::string where = FolderText(path);
    // Older tools give an empty folder no table at all.
    if (size == 0) return {};
    const std::uint64_t offset = CheckedExtent(walk, sector, size, "directory table of the " + where);
    if (!walk.seenTables.insert(sector).second) {
        throw XisoError(where + ": its directory table is used twice (a loop in the folder tree)");
    }
    std::vector<unsigned char> table(std::min<std::size_t>(size, kMaxReachableTable));
    walk.image.ReadAt(offset, table.data(), table.size());
    // A table that starts with padding holds no entry.
    if (table.size() >= 4 && ReadLe16(&table[0]) == kPaddingOffset && ReadLe16(&table[2]) == kPaddingOffset) {
        return {};
    }

    std::vector<RawEntry> entries;
    std::vector<bool> visited(0x10000);
    std::vector<std::uint16_t> pending{0};
    while (!pending.empty()) {
        const std::uint16_t index = pending.back();
        pending.pop_back();
        if (visited[index]) throw XisoError(where + ": its directory entries form a loop");
        visited[index] = true;
        const std::size_t at = std::size_t{index} * 4;
        entries.push_back(ParseEntry(table, at, where));
        // Offset 0 is the tree's root, so as a subtree it means "none".
        for (std::uint16_t child : {ReadLe16(&table[at]), ReadLe16(&table[at + 2])}) {
            if (child != 0) pending.push_back(child);
        }
    }
    // Names the file system takes as one would overwrite each other.
    std::vector<const RawEntry*> onDisk;
    onDisk.reserve(entries.size());
    for (const RawEntry& entry : entries) onDisk.push_back(&entry);
    std::sort(onDisk.begin(), onDisk.end(),
              [](const RawEntry* a, const RawEntry* b) { return CompareNamesOnDisk(a->name, b->name) < 0; });
    for (std::size_t i = 1; i < onDisk.size(); ++i) {
        if (CompareNamesOnDisk(onDisk[i - 1]->name, onDisk[i]->name) == 0) {
            throw XisoError(where + ": the name \"" + PrintableName(onDisk[i]->name) + "\" appears twice");
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const RawEntry& a, const RawEntry& b) { return EntryNameLess(a.name, b.name); });
    return entries;
}

void WalkFolder(TreeWalk& walk, std::uint32_t sector, std::uint32_t size, const std::string& path, int depth) {
    if (depth > kMaxFolderDepth) {
        throw XisoError(FolderText(path) + ": folders nested deeper than " + std::to_string(kMaxFolderDepth) +
                        " levels");
    }
    const std::vector<RawEntry> entries = ReadFolderTable(walk, sector, size, path);
    for (const RawEntry& raw : entries) {
        ImageEntry entry;
        entry.name = raw.name;
        entry.path = path.empty() ? raw.name : path + kPathSeparator + raw.name;
        entry.isFolder = (raw.attributes & kFolderAttribute) != 0;
        entry.depth = depth;
        entry.size = raw.size;
        if (!entry.isFolder && raw.size > 0) {
            entry.dataOffset = CheckedExtent(walk, raw.sector, raw.size, "file \"" + PrintableName(entry.path) + "\"");
        }
        if (walk.visit(entry) && entry.isFolder) WalkFolder(walk, raw.sector, raw.size, entry.path, depth + 1);
    }
}

}  // namespace

void WalkImage(ReadableFile& image, const Volume& volume, const EntryVisitor& visit) {
    TreeWalk walk{image, volume, visit, {}};
    WalkFolder(walk, volume.rootSector, volume.rootSize, "", 0);
}

bool IsSystemUpdateFolder(const ImageEntry& entry) {
    return entry.isFolder && entry.depth == 0 && SameEntryName(entry.name, kSystemUpdateFolder);
}

std::string PrintableName(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            shown += c;
            continue;
        }
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
    }
    return shown;
}
