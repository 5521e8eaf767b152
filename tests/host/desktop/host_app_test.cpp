/*
 * Feeds frame times to the host's statistics and checks the count, the median and the two worst
 * values.
 */
#include "host/desktop/host_app.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameTimes, GivesTheMedianAndKeepsSnapshotFramesApartFromTheWorstWithout) {
    struct Case {
        std::vector<double> ms;
        double median;
    };
    // No frames give 0, and an even number gives the mean of the middle two: 10, 20, 30, 40 gives
    // 25.
    for (const Case& run : {Case{{}, 0}, Case{{7}, 7}, Case{{30, 10, 20}, 20}, Case{{40, 10, 30, 20}, 25},
                            Case{{16, 16, 180, 17, 16}, 16}}) {
        Desktop::FrameTimes times;
        for (const double ms : run.ms) times.Add(ms, false);
        EXPECT_DOUBLE_EQ(times.MedianMs(), run.median) << run.ms.size() << " frames";
    }

    // The snapshot frame of 150 counts for the median, 14 of 12, 14, 150, but not for
    // worstWithoutSnapshotMs.
    Desktop::FrameTimes times;
    times.Add(12, false);
    times.Add(150, true);
    times.Add(14, false);
    EXPECT_EQ(times.count, 3);
    EXPECT_DOUBLE_EQ(times.worstMs, 150);
    EXPECT_DOUBLE_EQ(times.worstWithoutSnapshotMs, 14);
    EXPECT_DOUBLE_EQ(times.MedianMs(), 14);
}

}  // namespace
