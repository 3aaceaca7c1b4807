#include "CCopyWorkers.h"

#include "BXFileCopy.h"

#include <chrono>

CCopyWorkers::CCopyWorkers(int32_t threads)
{
    for (int32_t i = 0; i < threads; ++i)
        m_threads.emplace_back([this] { Work(); });
}

CCopyWorkers::~CCopyWorkers()
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        m_stopping = true;
    }
    m_work.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CCopyWorkers::Submit(const BXString& source, const BXString& target)
{
    {
        const std::lock_guard<std::mutex> guard(m_lock);
        Job job;
        // Own copies of the text: the worker never shares a buffer with the caller.
        job.source = BXString(source.GetString(), source.GetLength());
        job.target = BXString(target.GetString(), target.GetLength());
        m_jobs.push_back(std::move(job));
    }
    m_work.notify_one();
}

bool CCopyWorkers::TakeOldest(uint32_t waitMs, uint32_t& error)
{
    std::unique_lock<std::mutex> guard(m_lock);
    if (m_jobs.empty())
        return false;
    if (!m_done.wait_for(guard, std::chrono::milliseconds(waitMs), [this] { return m_jobs.front().done; }))
        return false;
    error = m_jobs.front().error;
    m_jobs.pop_front();
    return true;
}

void CCopyWorkers::Work()
{
    BXFileCopy copier;
    std::unique_lock<std::mutex> guard(m_lock);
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
            m_work.wait(guard);
            continue;
        }
        next->started = true;
        const BXString source = next->source;
        const BXString target = next->target;
        guard.unlock();
        const uint32_t error = copier.Copy(source, target);
        guard.lock();
        // Only the taking thread pops, and never a job that is not done: next is still valid.
        next->error = error;
        next->done = true;
        m_done.notify_all();
    }
}
