#include "tools/extract-xiso/extract_xiso_cli.h"

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunExtractXiso(args, std::cout, std::cerr);
}
