/*
 * Checks that two GetProcessAgeMs readings taken around a spin of at least 50 ms of system time
 * differ by about that span.
 */
#include "BXProcessAge.h"

#include "BXWindows.h"

#include <gtest/gtest.h>

namespace {

int64_t SystemMs()
{
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // FILETIME counts 100-ns ticks, so dividing by 10000 gives milliseconds.
    return int64_t(((uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime) / 10000);
}

} // namespace

TEST(BXProcessAge, GrowsInStepWithTheSystemClock)
{
    const int64_t first = SystemMs();
    const int32_t before = GetProcessAgeMs();
    ASSERT_GE(before, 0);
    while (SystemMs() - first < 50)
        ::SwitchToThread();
    const int32_t after = GetProcessAgeMs();
    const int64_t elapsed = SystemMs() - first;
    // Each reading truncates to whole milliseconds.
    EXPECT_GE(after - before, 48);
    EXPECT_LE(after - before, elapsed + 2);
}
