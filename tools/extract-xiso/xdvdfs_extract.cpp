#include "tools/extract-xiso/xdvdfs_extract.h"

#include "tools/extract-xiso/block_copy.h"
#include "tools/extract-xiso/xdvdfs_tree.h"

#include <vector>

TreeTotals ExtractImage(ReadableFile& image, const Volume& volume, const std::string& target,
                        bool skipSystemUpdate, std::ostream& out) {
    const auto wanted = [skipSystemUpdate](const ImageEntry& entry) {
        return !(skipSystemUpdate && IsSystemUpdateFolder(entry));
    };
    WalkImage(image, volume, wanted);

    MakeFolder(target);
    TreeTotals totals;
    std::vector<char> buffer;
    WalkImage(image, volume, [&](const ImageEntry& entry) {
        if (!wanted(entry)) {
            out << "Left out the system update folder " << entry.path << "\n";
            return false;
        }
        const std::string path = JoinFilePath(target, entry.path);
        if (entry.isFolder) {
            out << "creating " << path << "\n";
            MakeFolder(path);
            ++totals.folders;
            return true;
        }
        out << "extracting " << path << " (" << entry.size << " bytes)\n";
        const auto file = CreateFileForWriting(path);
        CopyBlocks(image, entry.dataOffset, entry.size, *file, buffer);
        file->Finish();
        ++totals.files;
        totals.bytes += entry.size;
        return true;
    });
    return totals;
}

TreeTotals ListImage(ReadableFile& image, const Volume& volume, bool skipSystemUpdate, std::ostream& out) {
    TreeTotals totals;
    WalkImage(image, volume, [&](const ImageEntry& entry) {
        if (skipSystemUpdate && IsSystemUpdateFolder(entry)) return false;
        if (entry.isFolder) {
            ++totals.folders;
            return true;
        }
        out << PrintableName(entry.path) << " (" << entry.size << " bytes)\n";
        ++totals.files;
        totals.bytes += entry.size;
        return true;
    });
    return totals;
}
