// The native twin of bare_copy.exe: the files of a piece list written from the
// image by one thread in 1 MiB pread/write calls, the floor the native
// extract-xiso is measured against for a tree of many small files.
//
//   bare_copy_posix IMAGE LIST TARGET

#include "bench/piece_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kBlock = std::size_t{1} << 20;
// On a page boundary, as dd's: the system copies slowly into a buffer a few
// bytes past one (see CopyBuffer).
alignas(4096) char block[kBlock];

bool Fail(const char* what, const std::string& path) {
    std::perror((std::string(what) + " " + path).c_str());
    return false;
}

bool CopyPiece(int image, const ImagePieceLine& piece, const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (file < 0) return Fail("cannot create", path);
    std::uint64_t offset = piece.offset;
    std::uint64_t left = piece.size;
    bool ok = true;
    while (ok && left > 0) {
        const auto count = static_cast<std::size_t>(std::min<std::uint64_t>(left, kBlock));
        ok = ::pread(image, block, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count) &&
             ::write(file, block, count) == static_cast<ssize_t>(count);
        offset += count;
        left -= count;
    }
    if (!ok) Fail("cannot copy to", path);
    return ::close(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare_copy_posix IMAGE LIST TARGET\n");
        return 2;
    }
    const std::vector<ImagePieceLine> pieces = ReadPieceList(argv[2]);
    if (pieces.empty()) {
        std::fprintf(stderr, "no pieces in %s\n", argv[2]);
        return 2;
    }
    const int image = ::open(argv[1], O_RDONLY);
    if (image < 0) {
        Fail("cannot open", argv[1]);
        return 1;
    }
    const std::string target = argv[3];
    ::mkdir(target.c_str(), 0777);
    for (const ImagePieceLine& piece : pieces) {
        const std::string path = target + "/" + piece.path;
        const bool ok = piece.isFolder ? ::mkdir(path.c_str(), 0777) == 0 || Fail("cannot create", path)
                                       : CopyPiece(image, piece, path);
        if (!ok) return 1;
    }
    ::close(image);
    return 0;
}
