/*
 * Checks BXRepaintPacer with a 40 ms interval. A table feeds each case's clock readings to a fresh
 * pacer and compares the granted pattern; a second test shows Reset granting at once.
 */
#include "BXRepaintPacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct PacerCase {
    const char* name;
    std::vector<uint64_t> times;
    std::vector<bool> due;
};

TEST(RepaintPacerTest, GrantsOneRepaintPerIntervalCountedFromTheLastGranted)
{
    // In the steady stream, 45 is granted since 45 - 0 reaches 40, then 70 is refused since 70 -
    // 45 is only 25.
    const PacerCase cases[] = {
        {"the first question at any time", {0}, {true}},
        {"the first question late in the clock", {5000000000ull}, {true}},
        {"within the interval", {100, 120, 139}, {true, false, false}},
        {"exactly at the interval", {100, 140}, {true, true}},
        // Counted from the last repaint granted, not from the last question.
        {"a steady stream of questions", {0, 30, 45, 70, 90, 100}, {true, false, true, false, true, false}},
        {"a long pause", {10, 20, 9000, 9001}, {true, false, true, false}},
    };
    for (const PacerCase& c : cases) {
        BXRepaintPacer pacer(40);
        std::vector<bool> due;
        for (uint64_t time : c.times)
            due.push_back(pacer.IsRepaintDue(time));
        EXPECT_EQ(due, c.due) << c.name;
    }
}

TEST(RepaintPacerTest, ResetGrantsTheNextQuestionAtOnce)
{
    BXRepaintPacer pacer(40);
    EXPECT_TRUE(pacer.IsRepaintDue(1000));
    EXPECT_FALSE(pacer.IsRepaintDue(1010));
    pacer.Reset();
    EXPECT_TRUE(pacer.IsRepaintDue(1011));
    // The interval restarts from the reset grant: 1050 - 1011 is 39, refused; 1051 - 1011 is 40,
    // granted.
    EXPECT_FALSE(pacer.IsRepaintDue(1050));
    EXPECT_TRUE(pacer.IsRepaintDue(1051));
}

} // namespace
