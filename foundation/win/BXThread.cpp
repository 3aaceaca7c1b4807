/*
 * Runs a virtual ThreadMain on a _beginthreadex worker and stops it in steps: Stop sets the flag
 * and a manual-reset event, polls m_running until the worker clears it, and past the time limit
 * tries CancelSynchronousIo once before TerminateThread. Start builds a fresh event and the
 * optional main-thread message registration before each worker, and Stop tears both down, so every
 * run has its own. The owner keeps the thread handle until Stop, so waits see an ended worker as
 * signalled.
 */
#include "BXThread.h"

#include "BXTraceScope.h"

#include <objbase.h>
#include <process.h>

#include <cerrno>

namespace {

using CancelSynchronousIoFunction = BOOL(WINAPI*)(HANDLE);

// Not offered before Windows Vista, so looked up by name.
CancelSynchronousIoFunction GetCancelSynchronousIo()
{
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr)
        return nullptr;
    return reinterpret_cast<CancelSynchronousIoFunction>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "CancelSynchronousIo")));
}

} // namespace

// This runs in the base destructor, so Stop here reaches BXThread's own MayBeKilled and
// CloseThreadHandle, not overrides.
BXThread::~BXThread()
{
    // A body still running would outlive its object.
    Stop(-1);
}

IBXWindowTools* BXThread::WindowTools()
{
    return BXGetToolsService(&IBXToolsDLL::GetWindow);
}

bool BXThread::OnMainThreadMessage(intptr_t first, intptr_t second)
{
    return MainThreadMessage(first, second);
}

bool BXThread::MainThreadMessage(intptr_t, intptr_t)
{
    return false;
}

bool BXThread::PostMainThreadMessage(intptr_t first, intptr_t second)
{
    IBXWindowTools* window = WindowTools();
    return m_registered && window != nullptr && window->PostMainThreadMessage(this, first, second);
}

bool BXThread::Start(int priority, bool restart)
{
    if (IsRunning() && !restart)
        return true;
    Stop(-1);
    // Stop has already dropped the old event, so this only clears the flag, which must be clear
    // before the new body can read it.
    RequestStop(false);
    if (!OnBeforeStart())
        return false;
    if (m_useMainThreadMessages) {
        IBXWindowTools* window = WindowTools();
        // Registered before the worker exists, so the body's first PostMainThreadMessage already
        // finds the registration.
        m_registered = window != nullptr && window->RegisterMainThreadCallback(this);
    }
    // Manual reset and initially unset: once Stop sets it, it stays set for every wait until the
    // next Start builds a new one.
    m_stopEvent = std::make_shared<BXHandle>(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const bool started = StartThread(priority);
    if (started)
        ++m_startCount;
    return started;
}

bool BXThread::StartThread(int priority)
{
    unsigned id = 0;
    HANDLE thread =
        reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &BXThread::ThreadProc, this, CREATE_SUSPENDED, &id));
    if (thread == nullptr) {
        BXTraceScope trace(u"BXThread::StartThread");
        trace.Trace(u"Error starting thread, errno=%d", int32_t(errno));
        return false;
    }
    m_threadId = id;
    m_thread.Reset(thread);
    m_running = true;
    if (priority != 0)
        ::SetThreadPriority(thread, priority);
    ::ResumeThread(thread);
    // The body may already be over: it ran, so the start succeeded.
    return true;
}

unsigned __stdcall BXThread::ThreadProc(void* parameter)
{
    auto* self = static_cast<BXThread*>(parameter);
    // SUCCEEDED also covers S_FALSE, and each success is balanced by CoUninitialize after the
    // body.
    const bool com = self->m_initialiseCom && SUCCEEDED(::CoInitialize(nullptr));
    self->m_result = self->ThreadMain();
    if (com)
        ::CoUninitialize();
    self->m_threadId = 0;
    // Once the flag is clear Stop may return and the owner free the object:
    // nothing here touches it afterwards, so the thread ends by returning.
    self->m_running = false;
    return 0;
}

void BXThread::CloseThreadHandle()
{
    m_thread.Reset();
}

void BXThread::EndThread()
{
    ::_endthreadex(0);
}

bool BXThread::ThreadMain()
{
    while (!m_stopRequested.load())
        ::Sleep(100);
    return true;
}

void BXThread::RequestStop(bool stop)
{
    m_stopRequested = stop;
    if (m_stopEvent && m_stopEvent->IsValid()) {
        if (stop)
            ::SetEvent(m_stopEvent->Get());
        else
            ::ResetEvent(m_stopEvent->Get());
    }
}

bool BXThread::Stop(int32_t timeLimitMs)
{
    if (m_startCount == 0)
        return true;
    if (!m_stopRequested.load() || !m_stopEvent)
        RequestStop(true);
    // -1 falls back to m_stopTimeLimit, itself -1 by default; a negative limit never kills, so
    // Stop(-1) on a default object polls until the body returns.
    const int32_t limit = timeLimitMs == -1 ? m_stopTimeLimit : timeLimitMs;
    const DWORD start = ::GetTickCount();
    bool cancelTried = false;
    while (m_running.load()) {
        HANDLE thread = m_thread.Get();
        const DWORD elapsed = ::GetTickCount() - start;
        // Example: Stop(500) polls every m_pollInterval ms until more than 500 ms have passed,
        // then takes this branch; the DWORD subtraction stays right across a GetTickCount wrap.
        if (limit >= 0 && elapsed > DWORD(limit) && MayBeKilled()) {
            BXTraceScope trace(u"BXThread::Stop");
            trace.Trace(u"Hard killing thread (handle=%x, threadId=%d), it exceeded timeout=%d MS",
                        uint32_t(reinterpret_cast<uintptr_t>(thread)), m_threadId.load(), limit);
            // The cancel is tried once; if it reports success the loop sleeps 100 ms and checks
            // again, and a body still running at the next pass is terminated.
            if (!cancelTried) {
                cancelTried = true;
                CancelSynchronousIoFunction cancel = GetCancelSynchronousIo();
                if (cancel != nullptr && cancel(thread)) {
                    ::Sleep(100);
                    continue;
                }
            }
            ::TerminateThread(thread, 1);
            m_running = false;
            m_threadId = 0;
        } else if (elapsed > 1000 && ::GetThreadPriority(thread) == THREAD_PRIORITY_ERROR_RETURN) {
            BXTraceScope trace(u"BXThread::Stop");
            trace.Trace(u"GetThreadPriority returned error, errno=%d", int32_t(::GetLastError()));
            m_running = false;
            m_threadId = 0;
        } else {
            // Lets messages for this thread be handled while it waits for the worker.
            if (m_pumpWhileStopping) {
                MSG message;
                while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                    ::TranslateMessage(&message);
                    ::DispatchMessageW(&message);
                }
            }
            ::Sleep(DWORD(m_pollInterval));
        }
    }
    if (m_registered) {
        if (IBXWindowTools* window = WindowTools())
            window->UnregisterMainThreadCallback(this, m_flushOnStop);
        m_registered = false;
    }
    if (m_thread.IsValid()) {
        // The worker has only its return left (or was killed): let it finish before the handle goes.
        ::WaitForSingleObject(m_thread.Get(), 5000);
        CloseThreadHandle();
    }
    m_stopEvent.reset();
    m_threadId = 0;
    // exchange(false) hands the result out once; a later Stop or GetResult reads false.
    return m_result.exchange(false);
}

void BXThread::DrainMainThreadMessages()
{
    IBXWindowTools* window = WindowTools();
    if (!m_registered || window == nullptr)
        return;
    // The service delivers an object's queue when it unregisters with flush.
    window->UnregisterMainThreadCallback(this, true);
    // Unregistering with flush delivers the queued messages; registering again keeps later posts
    // working, and m_registered turns false if that fails.
    m_registered = window->RegisterMainThreadCallback(this);
}

bool BXThread::SetPriority(int priority)
{
    return m_running.load() && ::SetThreadPriority(m_thread.Get(), priority) != FALSE;
}

bool BXThread::IsRunning() const
{
    return m_running.load();
}

void BXThread::WaitForExit()
{
    if (m_thread.IsValid())
        ::WaitForSingleObject(m_thread.Get(), INFINITE);
}

uint32_t BXThread::Wait(uint32_t milliseconds, HANDLE extra)
{
    HANDLE handles[3];
    DWORD count = 0;
    // The index depends on what is present: with all three, a set stop event answers WAIT_OBJECT_0
    // and an ended thread WAIT_OBJECT_0 + 1.
    if (HANDLE stop = GetStopEvent())
        handles[count++] = stop;
    if (m_thread.IsValid())
        handles[count++] = m_thread.Get();
    if (extra != nullptr)
        handles[count++] = extra;
    // After Stop there is neither an event nor a handle, so a Wait without extra answers
    // WAIT_FAILED.
    if (count == 0)
        return WAIT_FAILED;
    return ::WaitForMultipleObjects(count, handles, FALSE, milliseconds);
}

uint32_t BXThread::Wait(uint32_t milliseconds, const HANDLE* extra)
{
    return Wait(milliseconds, extra != nullptr ? *extra : nullptr);
}
