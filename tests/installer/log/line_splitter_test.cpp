/*
 * Feeds whole outputs to the line splitter in pieces and expects the same lines whatever the piece
 * size. The text of an unfinished line travels between calls in a string owned by the caller, and
 * a final flush hands over what no terminator ended.
 */
#include "installer/log/line_splitter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The lines a whole output gives when it arrives in pieces of `chunk` bytes.
std::vector<std::string> Split(const std::string& output, size_t chunk) {
    std::vector<std::string> lines;
    const LineSink sink = [&lines](const std::string& line) { lines.push_back(line); };
    std::string pending;
    // The last piece may be shorter, as substr stops at the end of the output. An empty output
    // makes no pieces and reaches only the flush.
    for (size_t at = 0; at < output.size(); at += chunk) {
        SplitOutputLines(pending, std::string_view(output).substr(at, chunk), sink);
    }
    FlushPendingLine(pending, sink);
    EXPECT_TRUE(pending.empty());
    return lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(LineSplitter, EveryTerminatorPatternInEveryChunking) {
    // The row with a nul byte gives its lengths, 9 and 8, because a plain literal would end at the
    // nul.
    const struct {
        std::string output;
        Lines lines;
    } cases[] = {
        {"a\r\n\r\nb", {"a", "b"}},
        {"10%\r20%\r30%\r", {"10%", "20%", "30%"}},
        {"one\ntwo\n", {"one", "two"}},
        {"x\n\ry\r\r\nz", {"x", "y", "z"}},
        {"\r\n\n\r\r", {}},
        {"", {}},
        {"no terminator", {"no terminator"}},
        {" \t \r\n", {" \t "}},  // blanks are content, only empty lines drop
        {std::string("nul\0byte\n", 9), {std::string("nul\0byte", 8)}},
    };
    for (const auto& c : cases) {
        // Pieces of one byte separate every CR from its LF, while 4096 delivers each of these
        // outputs whole.
        for (const size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{4096}}) {
            EXPECT_EQ(Split(c.output, chunk), c.lines) << "output of " << c.output.size() << " bytes, chunk " << chunk;
        }
    }
}

TEST(LineSplitter, LongLinesHaveNoLimitAndAnEmptySinkDiscards) {
    const std::string longLine(100000, 'q');
    // Each long line spans about 25 pieces, so the pending text has to grow across many calls.
    EXPECT_EQ(Split(longLine + "\n" + longLine, 4096), (Lines{longLine, longLine}));

    std::string pending;
    SplitOutputLines(pending, "dropped\nkept pending", LineSink{});
    EXPECT_EQ(pending, "kept pending");
    FlushPendingLine(pending, LineSink{});
    EXPECT_EQ(pending, "");
}
