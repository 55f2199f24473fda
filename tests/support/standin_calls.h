#pragma once
// The stand-ins for outside tools (fixtures/standins) as the tests see them:
// where they are built and what they recorded. Each start of a stand-in adds
// its command line as one line in UTF-8 to the file named by the variable
// kStandInRecord, or else to <program without .exe>.cmdline beside it.

#include <string>
#include <vector>

inline constexpr const char* kStandInRecord = "STANDIN_RECORD";

// bin\standins\<name>: a stand-in, or a file the build made of one.
std::string StandInFile(const std::string& name);
// bin\standins\<tool>.exe.
std::string StandInProgram(const std::string& tool);

// The command lines in the record, one per start.
std::vector<std::string> RecordedCommandLines(const std::string& record);

// Each start's command line split as CommandLineToArgvW splits it, in UTF-8,
// its program reduced to the tool's name ("C:\...\icacls.exe" to "icacls").
using RecordedCall = std::vector<std::string>;
std::vector<RecordedCall> RecordedCalls(const std::string& record);
