#pragma once
// The list of an image's folders and files that the bare copy loops of the
// extraction benchmarks work from (written by xiso_pieces), one per line:
//   d PATH                 a folder, listed before what it holds
//   f OFFSET SIZE PATH     a file: SIZE bytes of the image from OFFSET
// PATH is relative to the target folder, its parts joined by '/'.

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct ImagePieceLine {
    bool isFolder = false;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::string path;
};

// Empty when the file cannot be read or holds a line of neither kind.
inline std::vector<ImagePieceLine> ReadPieceList(const char* file) {
    std::ifstream in(file);
    std::vector<ImagePieceLine> pieces;
    std::string kind;
    while (in >> kind) {
        ImagePieceLine piece;
        piece.isFolder = kind == "d";
        if (!piece.isFolder && (kind != "f" || !(in >> piece.offset >> piece.size))) return {};
        in.get();
        if (!std::getline(in, piece.path) || piece.path.empty()) return {};
        pieces.push_back(std::move(piece));
    }
    return pieces;
}
