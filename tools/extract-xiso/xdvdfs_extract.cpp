#include "tools/extract-xiso/xdvdfs_extract.h"

#include "tools/extract-xiso/read_ahead.h"
#include "tools/extract-xiso/xdvdfs_tree.h"

#include <vector>

namespace {

#ifdef _WIN32
constexpr char kSeparators[] = "\\/";
#else
constexpr char kSeparators[] = "/";
#endif

// "-d a\b" is a folder the player names, so the levels above it are made too.
void MakeFolderAndParents(const std::string& path) {
    const std::size_t cut = path.find_last_of(kSeparators);
    if (cut != std::string::npos && cut > 0) {
        const std::string parent = path.substr(0, cut);
        // "C:" is the drive's current folder, not its root: leave drives alone.
        if (parent.back() != ':' && !FolderExists(parent)) MakeFolderAndParents(parent);
    }
    MakeFolder(path);
}

}  // namespace

TreeTotals ExtractImage(ReadableFile& image, const Volume& volume, const std::string& target, bool skipSystemUpdate,
                        std::ostream& out) {
    struct Step {
        ImageEntry entry;
        bool leftOut;
    };
    std::vector<Step> steps;
    std::vector<ImagePiece> pieces;
    WalkImage(image, volume, [&](const ImageEntry& entry) {
        const bool leftOut = skipSystemUpdate && IsSystemUpdateFolder(entry);
        steps.push_back({entry, leftOut});
        if (!entry.isFolder && entry.size >= kReadAheadMinimum) pieces.push_back({entry.dataOffset, entry.size});
        return !leftOut;
    });

    MakeFolderAndParents(target);
    TreeTotals totals;
    ReadAhead reader(image, std::move(pieces));
    CopyBuffer buffer;
    for (const Step& step : steps) {
        const ImageEntry& entry = step.entry;
        if (step.leftOut) {
            out << "Left out the system update folder " << entry.path << "\n";
            continue;
        }
        const std::string path = JoinFilePath(target, entry.path);
        if (entry.isFolder) {
            out << "creating " << path << "\n";
            MakeFolder(path);
            ++totals.folders;
            continue;
        }
        out << "extracting " << path << " (" << entry.size << " bytes)\n";
        const auto file = CreateFileForWriting(path);
        if (entry.size >= kReadAheadMinimum) {
            reader.WriteNextPiece(*file);
        } else {
            CopyBlocks(image, entry.dataOffset, entry.size, *file, buffer);
        }
        file->Finish();
        ++totals.files;
        totals.bytes += entry.size;
    }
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
