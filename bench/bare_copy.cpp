// The floor a Windows program reaches when extracting: the files of a piece
// list written from the image by one thread in 1 MiB ReadFile/WriteFile
// calls, without read-ahead, checks or output. The extraction benchmarks
// measure extract-xiso.exe against it under Wine.
//
//   bare_copy.exe new|always IMAGE LIST TARGET
//   new: files created with CREATE_NEW; always: with CREATE_ALWAYS, which
//   Wine answers by truncating the file, after which ext4 writes it out in full
//   when it is closed (shown for comparison).

#include "bench/piece_list.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kBlock = 1u << 20;
// On a page boundary, as dd's: the system copies slowly into a buffer a few
// bytes past one (see CopyBuffer).
alignas(4096) char block[kBlock];

bool Fail(const std::string& what, const std::string& path) {
    std::fprintf(stderr, "%s %s: error %lu\n", what.c_str(), path.c_str(), GetLastError());
    return false;
}

bool CopyPiece(HANDLE image, const ImagePieceLine& piece, const std::string& path, DWORD disposition) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return Fail("cannot create", path);
    std::uint64_t offset = piece.offset;
    std::uint64_t left = piece.size;
    bool ok = true;
    while (ok && left > 0) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const DWORD count = static_cast<DWORD>(std::min<std::uint64_t>(left, kBlock));
        DWORD got = 0;
        DWORD put = 0;
        ok = ReadFile(image, block, count, &got, &at) && got == count &&
             WriteFile(file, block, count, &put, nullptr) && put == count;
        offset += count;
        left -= count;
    }
    if (!ok) Fail("cannot copy to", path);
    return CloseHandle(file) && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[1], "new") != 0 && std::strcmp(argv[1], "always") != 0)) {
        std::fprintf(stderr, "usage: bare_copy new|always IMAGE LIST TARGET\n");
        return 2;
    }
    const DWORD disposition = std::strcmp(argv[1], "new") == 0 ? CREATE_NEW : CREATE_ALWAYS;
    const std::vector<ImagePieceLine> pieces = ReadPieceList(argv[3]);
    if (pieces.empty()) {
        std::fprintf(stderr, "no pieces in %s\n", argv[3]);
        return 2;
    }
    HANDLE image = CreateFileA(argv[2], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
    if (image == INVALID_HANDLE_VALUE) {
        Fail("cannot open", argv[2]);
        return 1;
    }
    const std::string target = argv[4];
    CreateDirectoryA(target.c_str(), nullptr);
    for (const ImagePieceLine& piece : pieces) {
        std::string path = target + "\\" + piece.path;
        std::replace(path.begin(), path.end(), '/', '\\');
        const bool ok = piece.isFolder ? CreateDirectoryA(path.c_str(), nullptr) || Fail("cannot create", path)
                                       : CopyPiece(image, piece, path, disposition);
        if (!ok) return 1;
    }
    CloseHandle(image);
    return 0;
}
