#pragma once
// Faults made for real by the root-side agent (tests/faults/fault_agent.py):
// small disks mapped as drive letters of this prefix, made read-only or taken
// away, and a program killed at the moment it opens a file. The agent's state
// folder is named in ZELVOR_FAULT_AGENT.

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Empty when the agent can make disks here; else why not (the tests skip with it).
std::string FaultAgentUnavailable();

#define SKIP_WITHOUT_AGENT()                                                   \
    if (const std::string reason = FaultAgentUnavailable(); !reason.empty()) { \
        GTEST_SKIP() << reason;                                                \
    }

// Sends one request and returns the fields after "ok"; a test failure (and no
// fields) when the agent answers "error" or not at all. With `refusal`, an
// "error" answer lands there instead of failing the test.
std::vector<std::string> AgentRequest(const std::vector<std::string>& fields, std::string* id = nullptr,
                                      std::string* refusal = nullptr);

// Waits for the watch of an "on-open" request to fire; false after the time-out.
bool WaitForOpenWatch(const std::string& id, unsigned timeoutMs = 20000);

// A link at `link` to the folder `target`, as a junction or symbolic link
// looks to a program (Wine cannot make either itself).
void MakeFolderLink(const std::string& link, const std::string& target);

// A tmpfs of the given size (e.g. "4m") as a new drive letter; gone with the object.
class TestDisk {
public:
    explicit TestDisk(const std::string& size);
    ~TestDisk();
    TestDisk(const TestDisk&) = delete;
    TestDisk& operator=(const TestDisk&) = delete;

    bool ok() const { return !letter_.empty(); }
    const std::string& letter() const { return letter_; }  // "Y:"
    std::string path(const std::string& name) const { return letter_ + "\\" + name; }

    // Writes a filler file until the disk refuses more; returns its size.
    unsigned long long fill();
    void resize(const std::string& size);
    void make_read_only();
    void remove();  // the drive letter and its files gone, as an unplugged disk
    // Takes the disk away at the moment a program opens folder\name (not
    // empty); returns the watch, or sets `refusal` when the agent cannot watch.
    std::string remove_when_opened(const std::string& folder, const std::string& name, std::string& refusal);

private:
    std::string letter_;
};
