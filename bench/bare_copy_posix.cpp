// The native twin of bare_copy.exe: the files of a piece list written from the
// image in 1 MiB pread/write calls, the larger ones read ahead on a second
// thread as extract-xiso reads them: the floor the native extract-xiso is
// measured against.
//
//   bare_copy_posix IMAGE LIST TARGET

#include "bench/bare_read_ahead.h"
#include "bench/piece_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

BareBuffer block;

bool Fail(const char* what, const std::string& path) {
    std::perror((std::string(what) + " " + path).c_str());
    return false;
}

bool Put(int file, const char* data, std::size_t count) {
    return ::write(file, data, count) == static_cast<ssize_t>(count);
}

bool CopyPiece(int image, BareReadAhead& ahead, const ImagePieceLine& piece, const std::string& path) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (file < 0) return Fail("cannot create", path);
    bool ok = true;
    if (piece.size > kBareBlock) {
        for (std::uint64_t left = piece.size; ok && left > 0;) {
            std::size_t count = 0;
            const char* data = ahead.Next(count);
            ok = data != nullptr && Put(file, data, count);
            if (data != nullptr) ahead.Release();
            left -= count;
        }
    } else {
        const auto count = static_cast<std::size_t>(piece.size);
        ok = ::pread(image, block.bytes, count, static_cast<off_t>(piece.offset)) == static_cast<ssize_t>(count) &&
             Put(file, block.bytes, count);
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
    bool ok = true;
    {
        BareReadAhead ahead(
            [image](std::uint64_t offset, char* buffer, std::size_t count) {
                return ::pread(image, buffer, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
            },
            pieces);
        for (const ImagePieceLine& piece : pieces) {
            const std::string path = target + "/" + piece.path;
            ok = piece.isFolder ? ::mkdir(path.c_str(), 0777) == 0 || Fail("cannot create", path)
                                : CopyPiece(image, ahead, piece, path);
            if (!ok) break;
        }
    }
    ::close(image);
    return ok ? 0 : 1;
}
