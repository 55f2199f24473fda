/*
 * Tests the size text, the throttling, the bar position and the speed of a download display. The
 * tests pass in the tick values themselves, so no timing depends on the machine.
 * NextDownloadProgress returns either an update or nothing and remembers in the state when it last
 * showed one, so the order of calls on one state matters.
 */
#include "installer/log/download_progress.h"

#include <gtest/gtest.h>

TEST(FormatMegabytes, OneDecimalOfMebibytes) {
    EXPECT_EQ(FormatMegabytes(0), "0.0 MB");
    EXPECT_EQ(FormatMegabytes(1048576), "1.0 MB");
    EXPECT_EQ(FormatMegabytes(13107200), "12.5 MB");
    // One byte short of a mebibyte is 0.999999, which rounds to 1.0.
    EXPECT_EQ(FormatMegabytes(1048575), "1.0 MB");
    EXPECT_EQ(FormatMegabytes(9000ULL * 1048576), "9000.0 MB");
}

namespace {
// The tick given here is the moment from which the average speed is measured.
DownloadProgressState StartedAt(uint64_t tick, int32_t start = 30, int32_t end = 40) {
    return DownloadProgressState{"LLVM", tick, 0, start, end};
}
}  // namespace

TEST(DownloadProgress, ThrottlesTo250MsButAlwaysShowsTheLastChunk) {
    DownloadProgressState state = StartedAt(10000);
    EXPECT_TRUE(NextDownloadProgress(state, 100, 1000, 10000));   // first call
    EXPECT_FALSE(NextDownloadProgress(state, 200, 1000, 10249));  // 249 ms later
    EXPECT_TRUE(NextDownloadProgress(state, 300, 1000, 10250));   // 250 ms later
    // Only a shown update moves this tick. Had the refused call at 10249 moved it, the one at
    // 10250 would have come just 1 ms later and been refused too.
    EXPECT_EQ(state.lastUpdateTick, 10250u);
    EXPECT_FALSE(NextDownloadProgress(state, 400, 1000, 10300));
    EXPECT_TRUE(NextDownloadProgress(state, 1000, 1000, 10301));  // complete: shown at once
    EXPECT_TRUE(NextDownloadProgress(state, 0, 0, 10302));        // 0 of 0 counts as complete
}

TEST(DownloadProgress, BarPositionAndStatusWithAKnownTotal) {
    DownloadProgressState state = StartedAt(1000, 30, 40);
    auto update = NextDownloadProgress(state, 0, 2 * 1048576, 1000);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->position, 30);
    EXPECT_EQ(update->status, "Downloading LLVM: 0.0 MB / 2.0 MB (0.0 MB/s)");

    // 95% of the ten steps from 30 to 40 is 9.5, giving 39.5 and so 39. The speed is just under
    // 1.9 MB over 2 s, a shade below 0.95, hence 0.9.
    update = NextDownloadProgress(state, 1048576 + 1048576 * 9 / 10, 2 * 1048576, 3000);  // 95%
    ASSERT_TRUE(update);
    EXPECT_EQ(update->position, 39);  // truncated, never rounded up
    EXPECT_EQ(update->status, "Downloading LLVM: 1.9 MB / 2.0 MB (0.9 MB/s)");

    update = NextDownloadProgress(state, 2 * 1048576, 2 * 1048576, 3001);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->position, 40);
}

TEST(DownloadProgress, UnknownTotalMovesOneStepOnceBytesArrive) {
    DownloadProgressState state = StartedAt(1000, 12, 50);
    auto update = NextDownloadProgress(state, 0, 0, 1000);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->position, 12);

    // Without a total there is no fraction to place on the bar, so it goes from 12 to 13 only.
    // 12.5 MB over 4 s is 3.125, shown as 3.1.
    update = NextDownloadProgress(state, 13107200, 0, 5000);  // 12.5 MB after 4 s
    ASSERT_TRUE(update);
    EXPECT_EQ(update->position, 13);
    EXPECT_EQ(update->status, "Downloading LLVM: 12.5 MB (3.1 MB/s)");
}

TEST(DownloadProgress, SpeedReadsZeroInTheFirstTenthOfASecond) {
    DownloadProgressState state = StartedAt(50000);
    // Exactly 100 ms after the start still counts as too early for a speed; at 200 ms, 100 MB
    // gives 500 MB/s.
    auto update = NextDownloadProgress(state, 50 * 1048576, 100 * 1048576, 50100);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->status, "Downloading LLVM: 50.0 MB / 100.0 MB (0.0 MB/s)");
    update = NextDownloadProgress(state, 100 * 1048576, 100 * 1048576, 50200);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->status, "Downloading LLVM: 100.0 MB / 100.0 MB (500.0 MB/s)");
}

TEST(DownloadProgress, StatusIsCutAt319Characters) {
    DownloadProgressState state{std::string(400, 'n'), 0, 0, 0, 100};
    auto update = NextDownloadProgress(state, 1, 2, 1000);
    ASSERT_TRUE(update);
    EXPECT_EQ(update->status.size(), 319u);
    // "Downloading " is 12 characters long, so the 13th is the label's first: the cut took the end
    // of the text.
    EXPECT_EQ(update->status.substr(0, 13), "Downloading n");
}
