#include "CCopyWorkers.h"

#include "BXFileCopy.h"

namespace {

class CExclusive {
public:
    explicit CExclusive(SRWLOCK& lock) : m_lock(lock) { ::AcquireSRWLockExclusive(&m_lock); }
    ~CExclusive() { ::ReleaseSRWLockExclusive(&m_lock); }
    CExclusive(const CExclusive&) = delete;
    CExclusive& operator=(const CExclusive&) = delete;

private:
    SRWLOCK& m_lock;
};

} // namespace

CCopyWorkers::CCopyWorkers(int32_t threads)
{
    for (int32_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Work(); });
}

CCopyWorkers::~CCopyWorkers()
{
    {
        const CExclusive guard(m_lock);
        m_stopping = true;
    }
    ::WakeAllConditionVariable(&m_work);
    for (std::thread& thread : m_threads)
        thread.join();
}

void CCopyWorkers::Submit(const BXString& source, const BXString& target)
{
    {
        const CExclusive guard(m_lock);
        Job job;
        // Own copies of the text: the worker never shares a buffer with the caller.
        job.source = BXString(source.GetString(), source.GetLength());
        job.target = BXString(target.GetString(), target.GetLength());
        m_jobs.push_back(std::move(job));
    }
    ::WakeConditionVariable(&m_work);
}

bool CCopyWorkers::TakeOldest(uint32_t waitMs, uint32_t& error)
{
    const CExclusive guard(m_lock);
    if (m_jobs.empty())
        return false;
    const ULONGLONG begin = ::GetTickCount64();
    while (!m_jobs.front().done) {
        const ULONGLONG elapsed = ::GetTickCount64() - begin;
        if (elapsed >= waitMs)
            return false;
        // A timeout or a wake-up alike: the loop looks at the job and the clock again.
        ::SleepConditionVariableSRW(&m_done, &m_lock, DWORD(waitMs - elapsed), 0);
    }
    error = m_jobs.front().error;
    m_jobs.pop_front();
    return true;
}

void CCopyWorkers::Work()
{
    BXFileCopy copier;
    const CExclusive guard(m_lock);
    for (;;) {
        Job* next = nullptr;
        for (Job& job : m_jobs) {
            if (!job.started) {
                next = &job;
                break;
            }
        }
        if (next == nullptr) {
            // A stop takes effect once every job handed over is under way.
            if (m_stopping)
                return;
            ::SleepConditionVariableSRW(&m_work, &m_lock, INFINITE, 0);
            continue;
        }
        next->started = true;
        const BXString source = next->source;
        const BXString target = next->target;
        ::ReleaseSRWLockExclusive(&m_lock);
        const uint32_t error = copier.Copy(source, target);
        ::AcquireSRWLockExclusive(&m_lock);
        // Only the taking thread pops, and never a job that is not done: next is still valid.
        next->error = error;
        next->done = true;
        ::WakeAllConditionVariable(&m_done);
    }
}
