/*
 * Exercises BXThread through small subclasses whose bodies ignore the stop, block on Wait, return
 * at once or refuse to start, checking timing, start counts, results and the trace lines Stop
 * writes, read back through a BXTestTools object. The last test checks the Start, text and Finish
 * lines a BXTraceScope writes, with a result, without one, and when disabled.
 */
#include "BXThread.h"

#include "BXTestTools.h"
#include "BXTraceScope.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

class StubbornThread final : public BXThread {
public:
    // The body never returns, so a thread still running here is killed at the first poll past 0
    // ms.
    ~StubbornThread() override { Stop(0); }
    std::atomic<bool> m_entered{false};

protected:
    bool ThreadMain() override
    {
        m_entered = true;
        for (;;)
            ::Sleep(5);
    }
};

class WaitingThread final : public BXThread {
public:
    ~WaitingThread() override { Stop(-1); }
    // 0xFFFF is no value Wait can answer with these handles, so it shows whether Wait has
    // returned.
    std::atomic<uint32_t> m_waitAnswer{0xFFFF};

protected:
    bool ThreadMain() override
    {
        // Waits on the stop event and its own handle; while the body runs only the event can end
        // this wait, giving WAIT_OBJECT_0.
        m_waitAnswer = Wait(INFINITE, HANDLE(nullptr));
        return GetStopRequested();
    }
};

// Ends at once, so the body is often over before Start has returned.
class QuickThread final : public BXThread {
public:
    ~QuickThread() override { Stop(-1); }
    std::atomic<int> m_runs{0};

protected:
    bool ThreadMain() override
    {
        ++m_runs;
        return true;
    }
};

// Spins with SwitchToThread until the condition holds; false once limitMs has passed.
template <typename Condition> bool WaitFor(Condition condition, DWORD limitMs)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > limitMs)
            return false;
        ::SwitchToThread();
    }
    return true;
}

class RefusingThread final : public BXThread {
protected:
    bool OnBeforeStart() override { return false; }
};

bool Contains(const std::vector<std::u16string>& texts, const std::u16string& prefix)
{
    for (const auto& text : texts)
        if (text.rfind(prefix, 0) == 0)
            return true;
    return false;
}

} // namespace

TEST(BXThread, StopOfANeverStartedThreadReturnsAtOnce)
{
    BXThread thread;
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(thread.Stop(5000));
    EXPECT_LT(::GetTickCount() - start, 100u);
    EXPECT_EQ(thread.GetStartCount(), 0);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(BXThread, PoliteStopEndsTheDefaultBodyAndHandsBackItsResult)
{
    BXThread thread;
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(thread.IsRunning());
    EXPECT_NE(thread.GetThreadId(), 0u);
    // A second Start without restart leaves the running thread alone.
    EXPECT_TRUE(thread.Start());
    EXPECT_EQ(thread.GetStartCount(), 1);
    // True because the default body returns true once it sees the stop flag.
    EXPECT_TRUE(thread.Stop(-1));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.GetThreadId(), 0u);
    EXPECT_EQ(thread.GetStopEvent(), nullptr);
    // The result is handed out once.
    EXPECT_FALSE(thread.GetResult());

    ASSERT_TRUE(thread.Start(THREAD_PRIORITY_BELOW_NORMAL, true));
    EXPECT_FALSE(thread.GetStopRequested());
    EXPECT_EQ(thread.GetStartCount(), 2);
    EXPECT_TRUE(thread.Stop(-1));
}

TEST(BXThread, TheStopEventWakesABodyWaitingOnIt)
{
    WaitingThread thread;
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitFor([&] { return thread.GetThreadId() != 0; }, 5000));
    // A set thread id does not mean the body reached Wait, but it cannot return before the stop,
    // so the sentinel remains.
    EXPECT_EQ(thread.m_waitAnswer.load(), 0xFFFFu);
    const DWORD start = ::GetTickCount();
    EXPECT_TRUE(thread.Stop(-1));
    // The event wakes the body at once; 500 ms leaves room for Stop's 20 ms polls.
    EXPECT_LT(::GetTickCount() - start, 500u);
    EXPECT_EQ(thread.m_waitAnswer.load(), WAIT_OBJECT_0);
}

TEST(BXThread, AThreadThatIgnoresTheStopIsKilledJustAfterTheLimit)
{
    BXTestTools log;
    StubbornThread thread;
    ASSERT_TRUE(thread.Start());
    // Timing starts only once the body is inside its endless loop.
    while (!thread.m_entered)
        ::Sleep(1);
    const DWORD start = ::GetTickCount();
    thread.Stop(500);
    const DWORD elapsed = ::GetTickCount() - start;
    // Killing needs more than 500 ms elapsed; the upper bound leaves room for a successful cancel
    // with its 100 ms sleep and for polling.
    EXPECT_GE(elapsed, 500u);
    EXPECT_LT(elapsed, 1200u);
    EXPECT_FALSE(thread.IsRunning());
    const auto texts = log.TextsOf(u"BXThread::Stop");
    ASSERT_FALSE(texts.empty());
    // The first line under this name is the one the trace scope writes when constructed; Finish
    // comes from its destructor.
    EXPECT_EQ(texts.front(), u"Start");
    EXPECT_TRUE(Contains(texts, u"Hard killing thread (handle="));
    bool limitNamed = false;
    for (const auto& text : texts)
        limitNamed = limitNamed || text.find(u"it exceeded timeout=500 MS") != std::u16string::npos;
    EXPECT_TRUE(limitNamed);
    EXPECT_TRUE(Contains(texts, u"Finish ("));
}

TEST(BXThread, StartSucceedsForABodyThatEndsBeforeStartReturns)
{
    QuickThread thread;
    thread.SetPollInterval(1);
    int starts = 0;
    int refused = 0;
    const DWORD begin = ::GetTickCount();
    // A higher priority lets the body finish before the starting thread resumes.
    for (; starts < 3000 && ::GetTickCount() - begin < 6000; ++starts) {
        if (!thread.Start(THREAD_PRIORITY_HIGHEST, true))
            ++refused;
        EXPECT_TRUE(thread.Stop(5000));
    }
    // Each Start counts as a success even when the body ended before Start returned, and each body
    // ran exactly once.
    EXPECT_EQ(refused, 0) << "of " << starts;
    EXPECT_EQ(thread.m_runs.load(), starts);
    EXPECT_EQ(thread.GetStartCount(), starts);
}

TEST(BXThread, WaitAndStopStillWorkAfterTheBodyEnded)
{
    QuickThread thread;
    ASSERT_TRUE(thread.Start());
    ASSERT_TRUE(WaitFor([&] { return !thread.IsRunning(); }, 5000));
    EXPECT_EQ(thread.m_runs.load(), 1);
    // The owner keeps its own handle of the ended thread: waits see it signalled.
    EXPECT_EQ(thread.Wait(2000, HANDLE(nullptr)), WAIT_OBJECT_0 + 1);
    thread.WaitForExit();
    EXPECT_FALSE(thread.SetPriority(THREAD_PRIORITY_LOWEST));
    BXTestTools log;
    // With m_running already false Stop skips the polling loop, so nothing is killed even with a 0
    // ms limit.
    EXPECT_TRUE(thread.Stop(0));
    EXPECT_FALSE(Contains(log.TextsOf(u"BXThread::Stop"), u"Hard killing thread"));
    // Stop dropped the event and closed the handle, leaving nothing to wait on.
    EXPECT_EQ(thread.Wait(0, HANDLE(nullptr)), WAIT_FAILED);
}

TEST(BXThread, ARefusedStartStartsNothing)
{
    RefusingThread thread;
    // OnBeforeStart refuses before the event, the registration or the thread are made.
    EXPECT_FALSE(thread.Start());
    EXPECT_EQ(thread.GetStartCount(), 0);
    EXPECT_FALSE(thread.IsRunning());
}

TEST(BXTraceScope, WritesStartAndFinishWithAndWithoutResult)
{
    BXTestTools log;
    {
        BXTraceScope trace(u"Scope A");
        trace.Trace(u"value %d of %s", 3, u"x");
        trace.SetResult(7);
    }
    {
        BXTraceScope trace(u"Scope B");
    }
    {
        // False disables the scope, so nothing under this name is logged.
        BXTraceScope trace(u"Scope C", false);
        trace.Trace(u"never");
    }
    const auto a = log.TextsOf(u"Scope A");
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0], u"Start");
    EXPECT_EQ(a[1], u"value 3 of x");
    EXPECT_EQ(a[2].rfind(u"Finish (result: 7) (", 0), 0u);
    // The elapsed time varies, so only the prefix and the " ms)" ending are checked.
    EXPECT_EQ(a[2].substr(a[2].size() - 4), u" ms)");
    const auto b = log.TextsOf(u"Scope B");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1].rfind(u"Finish (", 0), 0u);
    EXPECT_EQ(b[1].find(u"result"), std::u16string::npos);
    EXPECT_TRUE(log.TextsOf(u"Scope C").empty());
    for (const auto& line : log.Lines())
        EXPECT_EQ(line.level, 1);
}
