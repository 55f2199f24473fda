// The floor a Windows program reaches when extracting: the files of a piece
// list written from the image in 1 MiB ReadFile/WriteFile calls, the larger
// ones read ahead on a second thread as extract-xiso reads them, without
// checks or output, each file created with CREATE_NEW as the tool creates it.
// The extraction benchmarks measure extract-xiso.exe against it under Wine.
//
//   bare_copy.exe IMAGE LIST TARGET

#include "bench/bare_read_ahead.h"
#include "bench/piece_list.h"
#include "common/win_handles.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

BareBuffer block;

bool Fail(const std::string& what, const std::string& path) {
    std::fprintf(stderr, "%s %s: error %lu\n", what.c_str(), path.c_str(), GetLastError());
    return false;
}

bool ReadAt(HANDLE image, std::uint64_t offset, char* buffer, std::size_t count) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    return ReadFile(image, buffer, static_cast<DWORD>(count), &got, &at) && got == count;
}

bool Put(HANDLE file, const char* data, std::size_t count) {
    DWORD put = 0;
    return WriteFile(file, data, static_cast<DWORD>(count), &put, nullptr) && put == count;
}

bool CopyPiece(HANDLE image, BareReadAhead& ahead, const ImagePieceLine& piece, const std::string& path) {
    UniqueFileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return Fail("cannot create", path);
    bool ok = true;
    if (piece.size > kBareBlock) {
        for (std::uint64_t left = piece.size; ok && left > 0;) {
            std::size_t count = 0;
            const char* data = ahead.Next(count);
            ok = data != nullptr && Put(file.get(), data, count);
            if (data != nullptr) ahead.Release();
            left -= count;
        }
    } else {
        const auto count = static_cast<std::size_t>(piece.size);
        ok = ReadAt(image, piece.offset, block.bytes, count) && Put(file.get(), block.bytes, count);
    }
    if (!ok) return Fail("cannot copy to", path);
    return CloseHandle(file.release()) || Fail("cannot close", path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bare_copy IMAGE LIST TARGET\n");
        return 2;
    }
    const std::vector<ImagePieceLine> pieces = ReadPieceList(argv[2]);
    if (pieces.empty()) {
        std::fprintf(stderr, "no pieces in %s\n", argv[2]);
        return 2;
    }
    UniqueFileHandle image(
        CreateFileA(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!image) {
        Fail("cannot open", argv[1]);
        return 1;
    }
    const std::string target = argv[3];
    CreateDirectoryA(target.c_str(), nullptr);
    BareReadAhead ahead([&image](std::uint64_t offset, char* buffer,
                                 std::size_t count) { return ReadAt(image.get(), offset, buffer, count); },
                        pieces);
    for (const ImagePieceLine& piece : pieces) {
        std::string path = target + "\\" + piece.path;
        std::replace(path.begin(), path.end(), '/', '\\');
        const bool ok = piece.isFolder ? CreateDirectoryA(path.c_str(), nullptr) || Fail("cannot create", path)
                                       : CopyPiece(image.get(), ahead, piece, path);
        if (!ok) return 1;
    }
    return 0;
}
