#include "tests/faults/test_disk.h"

#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace {

std::string AgentFolder() {
    const char* folder = std::getenv("ZELVOR_FAULT_AGENT");
    return folder ? folder : "";
}

std::vector<std::string> SplitTabs(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(text.substr(start, tab - start));
    }
    fields.push_back(text.substr(start));
    return fields;
}

std::string RequestPath(const std::string& id, const std::string& ending) {
    return AgentFolder() + "\\requests\\" + id + ending;
}

bool WaitForFile(const std::string& path, unsigned timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!FileExists(path)) {
        if (GetTickCount64() > deadline) return false;
        Sleep(10);
    }
    return true;
}

}  // namespace

std::string FaultAgentUnavailable() {
    if (AgentFolder().empty()) return "ZELVOR_FAULT_AGENT is not set: run these tests through ctest";
    const std::string unavailable = AgentFolder() + "\\unavailable";
    if (FileExists(unavailable)) return "no small disk can be mounted here: " + ReadFileBytes(unavailable);
    if (!FileExists(AgentFolder() + "\\pid")) return "the fault agent is not running";
    return {};
}

std::vector<std::string> AgentRequest(const std::vector<std::string>& fields, std::string* id, std::string* refusal) {
    static std::atomic<int> counter{0};
    const std::string name = std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    if (id) *id = name;
    std::string line;
    for (const std::string& field : fields) line += (line.empty() ? "" : "\t") + field;
    WriteFileBytes(RequestPath(name, ".req.part"), line + "\n");
    MoveFileA(RequestPath(name, ".req.part").c_str(), RequestPath(name, ".req").c_str());
    if (!WaitForFile(RequestPath(name, ".ans"), 20000)) {
        ADD_FAILURE() << "the fault agent did not answer \"" << line << "\"";
        return {};
    }
    std::vector<std::string> answer = SplitTabs(ReadFileBytes(RequestPath(name, ".ans")));
    DeleteFileA(RequestPath(name, ".ans").c_str());
    if (answer[0] != "ok" && refusal) {
        *refusal = answer.back();
        return {};
    }
    if (answer[0] != "ok") {
        ADD_FAILURE() << "the fault agent refused \"" << line << "\": " << answer.back();
        return {};
    }
    answer.erase(answer.begin());
    return answer;
}

bool WaitForOpenWatch(const std::string& id, unsigned timeoutMs) {
    const bool fired = WaitForFile(RequestPath(id, ".done"), timeoutMs);
    if (fired) DeleteFileA(RequestPath(id, ".done").c_str());
    return fired;
}

TestDisk::TestDisk(const std::string& size) {
    const std::vector<std::string> answer = AgentRequest({"disk", size});
    if (!answer.empty()) letter_ = answer[0];
}

TestDisk::~TestDisk() {
    if (ok()) remove();
}

unsigned long long TestDisk::fill() {
    HANDLE file = CreateFileA(path("filler.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << "cannot create the filler";
    unsigned long long total = 0;
    if (file == INVALID_HANDLE_VALUE) return 0;
    // Ever smaller pieces, down to one byte: nothing is left afterwards.
    for (DWORD piece = 1 << 20; piece > 0; piece /= 2) {
        const std::string bytes(piece, 'f');
        DWORD written = 0;
        while (WriteFile(file, bytes.data(), piece, &written, nullptr) && written == piece) total += piece;
        total += written;
    }
    CloseHandle(file);
    return total;
}

void MakeFolderLink(const std::string& link, const std::string& target) { AgentRequest({"link", link, target}); }

void TestDisk::resize(const std::string& size) { AgentRequest({"resize", letter_, size}); }

void TestDisk::make_read_only() { AgentRequest({"readonly", letter_}); }

void TestDisk::remove() {
    if (!ok()) return;
    AgentRequest({"remove", letter_});
    letter_.clear();
}

std::string TestDisk::remove_when_opened(const std::string& folder, const std::string& name, std::string& refusal) {
    std::string id;
    AgentRequest({"on-open", folder, name, "remove", letter_}, &id, &refusal);
    return id;
}
