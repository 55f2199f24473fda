#include "tools/extract-xiso/xdvdfs_create.h"

#include "tools/extract-xiso/block_copy.h"
#include "tools/extract-xiso/entry_name.h"
#include "tools/extract-xiso/xdvdfs_tree.h"
#include "tools/extract-xiso/xiso_error.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Sector 33 holds the second half of the volume descriptor; the tables follow.
constexpr std::uint32_t kFirstTableSector = kDescriptorSector + 2;
constexpr std::size_t kNoSlot = std::numeric_limits<std::size_t>::max();

// One entry of a directory table; tables are laid out in the pre-order of a
// balanced tree so that the root entry comes first, at offset 0.
struct TableSlot {
    std::size_t child = 0;
    std::size_t left = kNoSlot;
    std::size_t right = kNoSlot;
    std::uint32_t offset = 0;
};

struct SourceNode {
    std::string name;
    std::string sourcePath;
    bool isFolder = false;
    std::uint64_t size = 0;  // a file's bytes, or the size of a folder's directory table
    std::uint32_t sector = 0;
    std::vector<SourceNode> children;  // in name order
    std::vector<TableSlot> slots;      // of a folder's directory table
};

std::uint64_t SectorsFor(std::uint64_t bytes) { return (bytes + kSectorSize - 1) / kSectorSize; }

void ScanFolder(SourceNode& folder, int depth) {
    if (depth > kMaxFolderDepth) {
        throw XisoError(folder.sourcePath + ": folders nested deeper than " + std::to_string(kMaxFolderDepth) +
                        " levels");
    }
    for (FolderEntry& found : ListFolder(folder.sourcePath)) {
        SourceNode node;
        node.sourcePath = JoinFilePath(folder.sourcePath, found.name);
        const std::string problem = EntryNameProblem(found.name);
        if (!problem.empty()) throw XisoError(node.sourcePath + ": cannot be stored in an image: " + problem);
        if (!found.isFolder && found.size > std::numeric_limits<std::uint32_t>::max()) {
            throw XisoError(node.sourcePath + ": files of 4 GiB or more do not fit in an image");
        }
        node.name = std::move(found.name);
        node.isFolder = found.isFolder;
        node.size = found.isFolder ? 0 : found.size;
        folder.children.push_back(std::move(node));
    }
    std::sort(folder.children.begin(), folder.children.end(),
              [](const SourceNode& a, const SourceNode& b) { return EntryNameLess(a.name, b.name); });
    for (std::size_t i = 1; i < folder.children.size(); ++i) {
        if (SameEntryName(folder.children[i - 1].name, folder.children[i].name)) {
            throw XisoError(folder.children[i].sourcePath + ": differs from another name only in case");
        }
    }
    for (SourceNode& child : folder.children) {
        if (child.isFolder) ScanFolder(child, depth + 1);
    }
}

std::size_t PlaceSubtree(std::vector<TableSlot>& slots, std::size_t first, std::size_t last) {
    if (first >= last) return kNoSlot;
    const std::size_t middle = first + (last - first) / 2;
    const std::size_t index = slots.size();
    slots.push_back({middle});
    const std::size_t left = PlaceSubtree(slots, first, middle);
    const std::size_t right = PlaceSubtree(slots, middle + 1, last);
    slots[index].left = left;
    slots[index].right = right;
    return index;
}

// Places the entries of a folder's table and sets the table's size.
void PlanTable(SourceNode& folder) {
    std::vector<TableSlot>& slots = folder.slots;
    PlaceSubtree(slots, 0, folder.children.size());
    std::uint64_t position = 0;
    for (TableSlot& slot : slots) {
        const std::size_t length = kEntryHeaderSize + folder.children[slot.child].name.size();
        if (position % kSectorSize + length > kSectorSize) position = SectorsFor(position) * kSectorSize;
        if (position / 4 > 0xFFFF) throw XisoError(folder.sourcePath + ": too many entries for one folder");
        slot.offset = static_cast<std::uint32_t>(position);
        position += (length + 3) / 4 * 4;
    }
    // An empty folder still gets one sector of padding, as retail discs have
    // it: some readers refuse a table of size 0, the root's above all.
    folder.size = std::max<std::uint64_t>(SectorsFor(position), 1) * kSectorSize;
}

std::uint32_t Allocate(std::uint64_t& nextSector, std::uint64_t bytes) {
    const std::uint64_t sector = nextSector;
    nextSector += SectorsFor(bytes);
    if (nextSector > std::numeric_limits<std::uint32_t>::max()) throw XisoError("too much data for one image");
    return static_cast<std::uint32_t>(sector);
}

void AllocateTables(SourceNode& folder, std::uint64_t& nextSector) {
    PlanTable(folder);
    folder.sector = Allocate(nextSector, folder.size);
    for (SourceNode& child : folder.children) {
        if (child.isFolder) AllocateTables(child, nextSector);
    }
}

void AllocateFiles(SourceNode& folder, std::uint64_t& nextSector) {
    for (SourceNode& child : folder.children) {
        if (child.isFolder) {
            AllocateFiles(child, nextSector);
        } else if (child.size > 0) {
            child.sector = Allocate(nextSector, child.size);
        }
    }
}

// Writes what the plan puts at consecutive sectors, padding each piece to whole sectors.
struct SectorWriter {
    WritableFile& file;
    std::uint64_t bytesWritten = 0;

    void Write(const void* data, std::size_t count) {
        file.Write(data, count);
        bytesWritten += count;
    }
    void PadToSector(unsigned char fill) {
        const std::vector<unsigned char> padding(SectorsFor(bytesWritten) * kSectorSize - bytesWritten, fill);
        if (!padding.empty()) Write(padding.data(), padding.size());
    }
};

void WriteTables(SectorWriter& writer, const SourceNode& folder) {
    const std::vector<TableSlot>& slots = folder.slots;
    std::vector<unsigned char> table(folder.size, 0xFF);
    for (const TableSlot& slot : slots) {
        const SourceNode& child = folder.children[slot.child];
        unsigned char* entry = &table[slot.offset];
        WriteLe16(entry, slot.left == kNoSlot ? 0 : static_cast<std::uint16_t>(slots[slot.left].offset / 4));
        WriteLe16(entry + 2, slot.right == kNoSlot ? 0 : static_cast<std::uint16_t>(slots[slot.right].offset / 4));
        WriteLe32(entry + 4, child.sector);
        WriteLe32(entry + 8, static_cast<std::uint32_t>(child.size));
        entry[12] = child.isFolder ? kFolderAttribute : 0;
        entry[13] = static_cast<unsigned char>(child.name.size());
        // The entry holds the name's length, not a terminator.
        std::memcpy(entry + kEntryHeaderSize, child.name.data(),  // NOLINT(bugprone-not-null-terminated-result)
                    child.name.size());
    }
    writer.Write(table.data(), table.size());
    for (const SourceNode& child : folder.children) {
        if (child.isFolder) WriteTables(writer, child);
    }
}

void WriteFiles(SectorWriter& writer, const SourceNode& folder, CopyBuffer& buffer, std::ostream& out,
                TreeTotals& totals) {
    for (const SourceNode& child : folder.children) {
        if (child.isFolder) {
            ++totals.folders;
            WriteFiles(writer, child, buffer, out, totals);
            continue;
        }
        out << "adding " << child.sourcePath << " (" << child.size << " bytes)\n";
        const auto source = OpenFileForReading(child.sourcePath);
        if (source->Size() != child.size) throw XisoError(child.sourcePath + ": changed while the image was made");
        CopyBlocks(*source, 0, child.size, writer.file, buffer);
        writer.bytesWritten += child.size;
        writer.PadToSector(0);
        ++totals.files;
        totals.bytes += child.size;
    }
}

}  // namespace

TreeTotals CreateImage(const std::string& folder, const std::string& imagePath, std::ostream& out) {
    SourceNode root;
    root.sourcePath = folder;
    root.isFolder = true;
    ScanFolder(root, 0);
    std::uint64_t nextSector = kFirstTableSector;
    AllocateTables(root, nextSector);
    AllocateFiles(root, nextSector);

    const auto file = CreateFileForWriting(imagePath);
    SectorWriter writer{*file};
    std::vector<unsigned char> descriptor(std::size_t{kDescriptorSector} * kSectorSize, 0);
    writer.Write(descriptor.data(), descriptor.size());
    descriptor.assign(2 * kSectorSize, 0);
    std::memcpy(descriptor.data(), kVolumeMagic, kVolumeMagicLength);
    WriteLe32(&descriptor[kRootSectorOffset], root.sector);
    WriteLe32(&descriptor[kRootSizeOffset], static_cast<std::uint32_t>(root.size));
    std::memcpy(&descriptor[kTrailingMagicOffset], kVolumeMagic, kVolumeMagicLength);
    writer.Write(descriptor.data(), descriptor.size());

    WriteTables(writer, root);
    TreeTotals totals;
    CopyBuffer buffer;
    WriteFiles(writer, root, buffer, out, totals);
    file->Finish();
    return totals;
}
