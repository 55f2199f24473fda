#include "installer/toolchain/llvm_toolchain.h"

#include "common/path_text.h"

std::string ClangVersionFromOutput(const std::string& output) {
    const size_t found = output.find("clang version");
    if (output.size() <= 12 || found == std::string::npos) return {};
    // Past "clang version" and the one blank after it.
    const size_t start = found + 14;
    if (start >= output.size()) return {};
    const size_t end = output.find_first_of(" \r\n", start);
    return output.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string ClangVersionCommandLine(const std::string& bin) {
    return "\"" + JoinPath(bin, "clang.exe") + "\" --version";
}

std::string LlvmInstallArguments(const std::string& installFolder) { return "/S /D=" + installFolder; }

std::string LlvmInstallCommandLine(const std::string& installer, const std::string& arguments) {
    return "\"" + installer + "\" " + arguments;
}

std::vector<std::string> LlvmSearchPlaces(const std::string& localAppData, const ProgramFilesFolders& folders) {
    std::vector<std::string> places = {JoinPath(localAppData, "Zelvor\\tools\\LLVM-20.1.8\\bin")};
    for (const std::string* folder : {&folders.programFiles, &folders.programFilesX86}) {
        if (!folder->empty()) places.push_back(JoinPath(*folder, "LLVM\\bin"));
    }
    places.push_back(JoinPath(localAppData, "Programs\\LLVM\\bin"));
    return places;
}
