#include "tests/support/standin_calls.h"

#include "common/win_handles.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <shellapi.h>

namespace {

std::string Utf8Of(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    return bytes;
}

std::wstring WideOf(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

std::string ToolName(const std::string& program) {
    std::string name = program.substr(program.find_last_of("\\/") + 1);
    if (name.size() > 4 && _stricmp(name.c_str() + name.size() - 4, ".exe") == 0) name.resize(name.size() - 4);
    return name;
}

}  // namespace

std::string StandInFile(const std::string& name) { return TestBinDir() + "\\standins\\" + name; }

std::string StandInProgram(const std::string& tool) { return StandInFile(tool + ".exe"); }

std::vector<std::string> RecordedCommandLines(const std::string& record) {
    std::vector<std::string> lines;
    const std::string text = ReadFileBytes(record);
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

std::vector<RecordedCall> RecordedCalls(const std::string& record) {
    std::vector<RecordedCall> calls;
    for (const std::string& line : RecordedCommandLines(record)) {
        int count = 0;
        const UniqueLocalMemory<LPWSTR*> argv(CommandLineToArgvW(WideOf(line).c_str(), &count));
        RecordedCall call;
        for (int i = 0; argv && i < count; ++i) call.push_back(Utf8Of(argv.get()[i]));
        if (!call.empty()) call[0] = ToolName(call[0]);
        calls.push_back(call);
    }
    return calls;
}
