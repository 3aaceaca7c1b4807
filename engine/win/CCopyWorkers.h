// Copies files on a few worker threads while the thread that hands them over
// goes on with its own work: the results come back strictly in the order the
// copies were handed over, so whatever follows a copy (log, fallback, next
// step) happens in that order too. Submit and take from one thread only.
#pragma once

#include "BXString.h"
#include "BXWindows.h"

#include <cstdint>
#include <deque>
#include <thread>
#include <vector>

class CCopyWorkers {
public:
    explicit CCopyWorkers(int32_t threads);
    // Finishes the copies in hand, then ends the threads.
    ~CCopyWorkers();
    CCopyWorkers(const CCopyWorkers&) = delete;
    CCopyWorkers& operator=(const CCopyWorkers&) = delete;

    void Submit(const BXString& source, const BXString& target);
    // Copies handed over and not yet taken.
    int32_t GetPending() const { return int32_t(m_jobs.size()); }
    // Waits up to waitMs for the oldest copy not yet taken; true with its
    // result (0 or the Windows error code) once it is done.
    bool TakeOldest(uint32_t waitMs, uint32_t& error);

private:
    struct Job {
        BXString source;
        BXString target;
        bool started = false;
        bool done = false;
        uint32_t error = 0;
    };

    void Work();

    // The system's own lock and conditions: under Wine they wait in user space,
    // where the portable ones go through the server for every hand-over.
    SRWLOCK m_lock = SRWLOCK_INIT;
    CONDITION_VARIABLE m_work = CONDITION_VARIABLE_INIT;
    CONDITION_VARIABLE m_done = CONDITION_VARIABLE_INIT;
    // Taken from the front; a worker takes the oldest job not started.
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
