/*
 * Starts a program through ShellExecuteEx, keeping its process handle, then loops in slices of at
 * most 50 ms. Each slice waits on the process and on new messages, pumps what arrived, and checks
 * the elapsed time against the limit. If the process ends, the call returns true with its exit
 * code. If the limit passes or a wait fails, the loop ends, the program is terminated and the call
 * returns false. CDisabledWindow disables the busy window for the loop and restores it on every
 * return.
 */
#include "CPumpingWait.h"

#include "BXHandle.h"
#include "BXLog.h"
#include "BXMessagePump.h"
#include "IBXTools.h"

#include <shellapi.h>

#include <algorithm>

namespace {

// Wakes for every new message and at least this often to look at the clock.
constexpr DWORD kClockPollMs = 50;
// TerminateProcess only starts the end; give the program this long to be gone.
constexpr DWORD kTerminateWaitMs = 5000;

// Disables a window for the wait and restores the state it had.
class CDisabledWindow {
public:
    // EnableWindow returns nonzero when the window was already disabled; keeping that stops the
    // destructor from enabling a window its owner had disabled.
    explicit CDisabledWindow(HWND window) : m_window(window)
    {
        if (m_window != nullptr && ::IsWindow(m_window))
            m_wasDisabled = ::EnableWindow(m_window, FALSE) != 0;
        else
            m_window = nullptr;
    }
    ~CDisabledWindow()
    {
        // Nothing to restore when the window was destroyed meanwhile or was disabled beforehand.
        if (m_window != nullptr && !m_wasDisabled && ::IsWindow(m_window))
            ::EnableWindow(m_window, TRUE);
    }
    CDisabledWindow(const CDisabledWindow&) = delete;
    CDisabledWindow& operator=(const CDisabledWindow&) = delete;

private:
    HWND m_window;
    bool m_wasDisabled = false;
};

} // namespace

bool RunProgramPumping(const BXString& program, const BXString& arguments, uint32_t limitMs, HWND busyWindow,
                       int32_t* exitCode)
{
    BXLog(BXLogId::PumpingWaitStart, program, arguments, int32_t(limitMs));
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // NOCLOSEPROCESS returns the handle to wait on; FLAG_NO_UI keeps the shell from showing error
    // boxes over the wizard.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOZONECHECKS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = busyWindow;
    info.lpFile = program.W();
    info.lpParameters = arguments.W();
    info.nShow = SW_SHOWNORMAL;
    // The started program may write to the same log.
    BXLogFlush();
    const BOOL started = ::ShellExecuteExW(&info);
    // Read at once, before logging or wrapping the handle can change the last error.
    const DWORD startError = ::GetLastError();
    BXHandle process(info.hProcess);
    // hProcess can be null even when ShellExecuteEx succeeds; with nothing to wait on, that counts
    // as not started.
    if (!started || !process.IsValid()) {
        BXLog(BXLogId::PumpingWaitNotStarted, program, int32_t(startError));
        return false;
    }

    // The window is disabled only once the program is running, so a failed start leaves it
    // untouched.
    CDisabledWindow disabled(busyWindow);
    const ULONGLONG begin = ::GetTickCount64();
    bool pumping = true;
    for (;;) {
        const ULONGLONG elapsed = ::GetTickCount64() - begin;
        if (elapsed >= limitMs)
            break;
        // The slice never passes the limit: at 2980 ms of a 3000 ms limit it is 20 ms.
        const DWORD slice = DWORD(std::min<ULONGLONG>(kClockPollMs, limitMs - elapsed));
        const HANDLE handle = process.Get();
        // MWMO_INPUTAVAILABLE also wakes for input already in the queue, so a message posted
        // before the wait is still dispatched.
        const DWORD wait = pumping ? ::MsgWaitForMultipleObjectsEx(1, &handle, slice, QS_ALLINPUT, MWMO_INPUTAVAILABLE)
                                   : ::WaitForSingleObject(handle, slice);
        if (wait == WAIT_OBJECT_0) {
            DWORD code = 0;
            ::GetExitCodeProcess(handle, &code);
            if (exitCode != nullptr)
                *exitCode = int32_t(code);
            BXLog(BXLogId::PumpingWaitEnded, program, int32_t(code), int32_t(::GetTickCount64() - begin));
            return true;
        }
        if (wait == WAIT_FAILED) {
            BXLog(BXLogId::PumpingWaitFailed, program, int32_t(::GetLastError()));
            break;
        }
        // Once the pump reports false, the loop waits on the process alone for the rest of the
        // limit.
        if (pumping)
            pumping = BXPumpPendingMessages();
    }
    // Reached at the limit or after a failed wait; exitCode is left untouched.
    const BOOL terminated = ::TerminateProcess(process.Get(), UINT(-1));
    const DWORD gone = ::WaitForSingleObject(process.Get(), kTerminateWaitMs);
    BXLog(BXLogId::PumpingWaitGaveUp, program, int32_t(limitMs), terminated && gone == WAIT_OBJECT_0 ? 1 : 0);
    return false;
}
