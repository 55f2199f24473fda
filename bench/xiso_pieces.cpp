// Prints an image's folders and files in the form piece_list.h reads, in the
// order extraction writes them, for the bare copy loops of the benchmarks.
//
//   xiso_pieces IMAGE

#include "tools/extract-xiso/xdvdfs_tree.h"
#include "tools/extract-xiso/xiso_error.h"

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xiso_pieces IMAGE\n");
        return 2;
    }
    try {
        const auto image = OpenFileForReading(argv[1]);
        const Volume volume = FindVolume(*image);
        WalkImage(*image, volume, [](const ImageEntry& entry) {
            std::string path = entry.path;
            std::replace(path.begin(), path.end(), kPathSeparator, '/');
            if (entry.isFolder) {
                std::printf("d %s\n", path.c_str());
            } else {
                std::printf("f %llu %u %s\n", static_cast<unsigned long long>(entry.dataOffset), entry.size,
                            path.c_str());
            }
            return true;
        });
    } catch (const XisoError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
