/*
 * Starts a program with CreateProcessW, logging first and keeping the process and thread handles,
 * and waits on the process with an optional exit code. Start sets the error and the handles that
 * Wait, IsStarted and the accessors later read.
 */
#include "BXProcess.h"

#include "BXLog.h"

bool BXProcess::Start(const BXString& program, const BXString& arguments, const BXString& workingFolder)
{
    // Example: program C:\x\a.exe and arguments -q give "C:\x\a.exe" -q; the quotes keep a path
    // with spaces as one token.
    BXString commandLine = BXString(u"\"") + program + u"\"";
    if (!arguments.IsEmpty())
        commandLine += BXString(u" ") + arguments;
    BXLog(BXLogId::ProcessStart, program, arguments);
    // The program may write to the same log, and this process may not come back.
    BXLogFlush();

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    BXString writable = commandLine; // CreateProcessW may write into its command line
    // Passing program as the application name means no search is done; no handles are inherited,
    // and an empty working folder starts the child in this process's current folder.
    if (!::CreateProcessW(program.W(), const_cast<wchar_t*>(writable.W()), nullptr, nullptr, FALSE, 0, nullptr,
                          workingFolder.IsEmpty() ? nullptr : workingFolder.W(), &startup, &info)) {
        m_error = ::GetLastError();
        BXLog(BXLogId::ProcessStartFailed, program, int32_t(m_error));
        return false;
    }
    m_process.Reset(info.hProcess);
    m_thread.Reset(info.hThread);
    m_id = info.dwProcessId;
    m_error = 0;
    return true;
}

bool BXProcess::Wait(DWORD timeoutMs, DWORD* exitCode) const
{
    // Both a missing process and a timed-out or failed wait give false.
    if (!m_process.IsValid() || ::WaitForSingleObject(m_process.Get(), timeoutMs) != WAIT_OBJECT_0)
        return false;
    DWORD code = 0;
    // The exit code is written only when asked for and readable; true is still returned otherwise,
    // because the process did end.
    if (exitCode != nullptr && ::GetExitCodeProcess(m_process.Get(), &code))
        *exitCode = code;
    return true;
}
