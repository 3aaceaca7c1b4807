// Spaces the repaints of a window that is pumped far more often than anyone
// can see (a copy that pumps after every file): a repaint is due at the first
// question, then again once the interval has passed since the last one granted.
#pragma once

#include <cstdint>

class BXRepaintPacer {
public:
    explicit BXRepaintPacer(uint32_t intervalMs) : m_intervalMs(intervalMs) {}

    // nowMs: a millisecond clock that never goes backwards (GetTickCount64).
    bool IsRepaintDue(uint64_t nowMs)
    {
        if (m_granted && nowMs - m_lastMs < m_intervalMs)
            return false;
        m_granted = true;
        m_lastMs = nowMs;
        return true;
    }
    // The next question is granted whatever the time.
    void Reset() { m_granted = false; }

private:
    uint32_t m_intervalMs;
    uint64_t m_lastMs = 0;
    bool m_granted = false;
};
