/*
 * Milliseconds since this process was created, or -1 when its times cannot be read.
 */
#include "BXProcessAge.h"

#include "BXWindows.h"

namespace {

uint64_t Ticks(const FILETIME& time)
{
    // FILETIME splits one 64-bit count of 100-nanosecond ticks into two halves.
    return (uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

int32_t GetProcessAgeMs()
{
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    // 10000 ticks make a millisecond: a difference of 25,000,000 ticks gives 2500.
    return int32_t((Ticks(now) - Ticks(created)) / 10000);
}
