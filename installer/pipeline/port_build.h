#pragma once
// The build script's command line and failure texts, built without touching the disk.

#include <cstdint>
#include <string>

struct BuildInputs {
    std::string script;
    std::string vsPath;
    std::string llvmBin;
    std::string sdkRoot;
    std::string gameData;
    std::string output;
    int32_t jobs = 0;
};

// `powershell` is the program's full path. Every path in double quotes; the
// job count bare and last.
std::string BuildCommandLine(const std::string& powershell, const BuildInputs& inputs);

// `workspace` is the build script's workspace folder, named where its log is.
std::string BuildExitFailureMessage(int32_t result, const std::string& workspace);
