/*
 * Starts other programs through the shell, or through a read pipe when their output is wanted, and
 * registers COM components either in this process or through RegSvr32 or the product's finishing
 * program. RunProgram picks a path: capture mode goes through RunCaptured, and every other call
 * goes through RunShell, which may hand the started process to WaitForProcess. The in-process
 * route loads the library with its own folder as the current directory and calls its registration
 * entry. BXInProcessRegistrar saves the caller's folder when it is built and puts it back when it
 * is destroyed. Start failures can be shown in a translated message box.
 */
#include "BXRunProgram.h"

#include "BXFileSystem.h"
#include "BXHandle.h"
#include "BXKnownFolders.h"
#include "BXLibrary.h"
#include "BXLog.h"
#include "BXMessagePump.h"
#include "BXSystemFacts.h"
#include "BXTraceScope.h"
#include "IBXTools.h"

#include <shellapi.h>

#include <cstdio>
#include <vector>

namespace {

// Appended to GetProductProgramFolder() by GetFinishingProgramPath, so the folder is expected to
// end in a separator.
constexpr const BXChar* kFinishingProgram = u"PackageInstaller.exe";
constexpr const BXChar* kBoxTitle = u"Information";
// The poll interval while pumping messages; it bounds how late a posted window message is handled
// while the child runs.
constexpr DWORD kPumpPollMs = 10;
// The poll interval without pumping; a time limit is checked only at these polls, so with a 1200
// ms limit the end is seen at the third poll, near 1500 ms.
constexpr DWORD kQuietPollMs = 500;
// TerminateProcess only starts the end; give the child this long to be gone.
constexpr DWORD kTerminateWaitMs = 2000;
// A line longer than 1023 bytes arrives from fgets in several pieces, each added as its own entry.
constexpr int kCaptureLineBytes = 1024;

// Returns the text unchanged when the tools offer no language service, so the texts below still
// read in English without one.
BXString Translated(const BXChar* text)
{
    BXString result(text);
    if (IBXLanguage* language = BXGetToolsService(&IBXToolsDLL::GetLanguage)) {
        BXDllStringRef ref(result);
        language->Translate(&ref);
    }
    return result;
}

} // namespace

// Codes 2, 3 and 11 get their own text; any other code, such as 0, 5 or 31, falls to the default
// text, which ends with the code in parentheses.
BXString GetStartFailureText(const BXString& program, int32_t code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return BXString::Formatted(Translated(u"File '%s' is not found.").GetString(), program);
    case ERROR_PATH_NOT_FOUND:
        return BXString::Formatted(Translated(u"The specified path to file '%s' was not found.").GetString(), program);
    case ERROR_BAD_FORMAT:
        return BXString::Formatted(Translated(u"File '%s' is invalid.").GetString(), program);
    default:
        return BXString::Formatted(Translated(u"Can not start program '%s'.  Error unknown.  (%d)").GetString(),
                                   program, code);
    }
}

namespace {

// Goes through the dialogs service when there is one, so tests and hosts can catch the box; only
// without it does the plain Windows message box appear.
void ShowStartFailure(const BXString& program, int32_t code)
{
    const BXString text = GetStartFailureText(program, code);
    const BXString title = Translated(kBoxTitle);
    if (IBXDialogs* dialogs = BXGetToolsService(&IBXToolsDLL::GetDialogs)) {
        BXMessageBoxInfo info{
            nullptr, title.GetString(), text.GetString(), MB_OK, MB_ICONINFORMATION, IDOK, IDOK, nullptr, 0};
        dialogs->ShowMessageBox(&info);
        return;
    }
    ::MessageBoxW(nullptr, text.W(), title.W(), MB_OK | MB_ICONINFORMATION);
}

// Handles the thread's waiting messages; false once WM_QUIT was seen, which
// is posted again so the caller's own loop still ends.

void Terminate(HANDLE process)
{
    ::TerminateProcess(process, UINT(-1));
    ::WaitForSingleObject(process, kTerminateWaitMs);
}

// _wpopen runs the command line through the command processor, so program and parameters must
// already be quoted as that processor needs them.
bool RunCaptured(BXTraceScope& trace, const BXString& program, const BXString& parameters, int32_t* exitCode,
                 BXStringArray& lines)
{
    const BXString commandLine = program + u" " + parameters;
    trace.Trace(u"Capturing: %s", commandLine);
    // Without a pipe nothing ran: exitCode gets -1 and lines stays as it was.
    FILE* pipe = ::_wpopen(commandLine.W(), L"r");
    if (pipe == nullptr) {
        trace.Trace(u"Failed to open the pipe (errno %d)", int32_t(errno));
        if (exitCode != nullptr)
            *exitCode = -1;
        return false;
    }
    char line[kCaptureLineBytes];
    // Lines are appended to what the caller's array already holds; each one is converted from ANSI
    // and loses its trailing CR and LF.
    while (std::fgets(line, kCaptureLineBytes, pipe) != nullptr) {
        BXString text = BXString::FromAnsi(line);
        text.TrimRight(u"\r\n");
        lines.Add(text);
    }
    // _pclose waits for the command to end and yields its status, which is both the exit code and
    // the test of success: only 0 returns true.
    const int32_t code = ::_pclose(pipe);
    if (exitCode != nullptr)
        *exitCode = code;
    return code == 0;
}

// Waits for process (and cancelEvent) the way RunProgram's options ask;
// every early end terminates the process.
bool WaitForProcess(BXTraceScope& trace, HANDLE process, bool pump, int32_t* exitCode, int32_t timeLimitMs,
                    HANDLE cancelEvent)
{
    trace.Trace(u"Waiting for completion");
    const HANDLE handles[2] = {process, cancelEvent};
    // handles[1] is null when there is no cancel event; a count of 1 keeps it out of the wait.
    const DWORD count = cancelEvent != nullptr ? 2 : 1;
    // The elapsed time is taken by unsigned subtraction, which stays right across the tick
    // counter's wrap: a start of 4294967000 and a current count of 500 give 796.
    const DWORD start = ::GetTickCount();
    bool pumping = pump;
    bool result = false;
    for (;;) {
        // The interval follows pump and not pumping, so after message pumping stops the wait still
        // polls every 10 ms.
        const DWORD wait = ::WaitForMultipleObjects(count, handles, FALSE, pump ? kPumpPollMs : kQuietPollMs);
        if (wait == WAIT_OBJECT_0) {
            trace.Trace(u"Finished");
            DWORD code = 0;
            // When GetExitCodeProcess fails, exitCode keeps the caller's value while the result is
            // still true.
            if (exitCode != nullptr && ::GetExitCodeProcess(process, &code))
                *exitCode = int32_t(code);
            result = true;
            break;
        }
        if (count == 2 && wait == WAIT_OBJECT_0 + 1) {
            trace.Trace(u"Cancel");
            Terminate(process);
            break;
        }
        if (wait == WAIT_TIMEOUT) {
            // A limit of 0 or below never ends the wait; a cancelled or timed-out wait returns
            // false and leaves exitCode untouched.
            if (timeLimitMs > 0 && ::GetTickCount() - start > DWORD(timeLimitMs)) {
                trace.Trace(u"Timeout");
                Terminate(process);
                break;
            }
            // Once BXPumpPendingMessages returns false, no more messages are pumped for the rest
            // of this wait.
            if (pumping)
                pumping = BXPumpPendingMessages();
            continue;
        }
        trace.Trace(u"Unknown wait code (%d)", int32_t(wait));
        Terminate(process);
        break;
    }
    trace.Trace(u"Done waiting");
    return result;
}

// Returns true as soon as the shell reports a start when no process handle comes back or wait is
// false; only a waited process can make the result depend on how it ended.
bool RunShell(BXTraceScope& trace, const BXString& program, const BXString& parameters, bool show, bool wait, bool pump,
              int32_t* exitCode, uint32_t priority, bool showErrors, int32_t timeLimitMs, HANDLE cancelEvent,
              const BXString& workingFolder)
{
    trace.Trace(u"Filename: %s / Parameters: %s", program, parameters);
    trace.Trace(u"Performing ShellExecute...");
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // SEE_MASK_NOCLOSEPROCESS makes the shell return the process handle that priority and waiting
    // need; without show, the shell's own error dialogs are suppressed.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOZONECHECKS | (show ? 0 : SEE_MASK_FLAG_NO_UI);
    info.lpFile = program.W();
    info.lpParameters = parameters.W();
    info.lpDirectory = workingFolder.IsEmpty() ? nullptr : workingFolder.W();
    info.nShow = show ? SW_SHOWNORMAL : SW_HIDE;
    // The started program may write to the same log, or this one may not come back.
    BXLogFlush();
    const BOOL started = ::ShellExecuteExW(&info);
    const DWORD lastError = ::GetLastError();
    // BXHandle takes the process handle here, so it is released on every return below.
    BXHandle process(info.hProcess);
    const intptr_t instance = reinterpret_cast<intptr_t>(info.hInstApp);
    // ShellExecuteEx signals failure with an hInstApp of 32 or below; for example, an hInstApp of
    // 2 reports code 2 and the "is not found" text, while 0 falls back to the saved GetLastError
    // value.
    if (!started || instance <= 32) {
        // A failed call that left no shell code behind still has its system error.
        const int32_t code = instance <= 32 && instance > 0 ? int32_t(instance) : int32_t(lastError);
        trace.Trace(u"Failed to start (error %d)", code);
        if (showErrors)
            ShowStartFailure(program, code);
        return false;
    }
    // The shell may hand the file to an already running program and return no process; that still
    // counts as a start.
    if (!process.IsValid())
        return true;
    trace.Trace(u"Running process...");
    // A priority of 0 means "leave it", like NORMAL_PRIORITY_CLASS; the class is set only after
    // the child is already running.
    if (priority != 0 && priority != NORMAL_PRIORITY_CLASS)
        ::SetPriorityClass(process.Get(), priority);
    if (!wait)
        return true;
    return WaitForProcess(trace, process.Get(), pump, exitCode, timeLimitMs, cancelEvent);
}

// The shape shared by DllRegisterServer and DllUnregisterServer: no arguments, an HRESULT back.
typedef HRESULT(STDAPICALLTYPE* RegistrationEntry)();

// Calls the library's registration entry; the caller has made the library's
// folder the current directory, so the libraries it depends on are found there.
bool CallRegistrationEntry(const BXString& path, const BXChar* entryName)
{
    BXTraceScope trace(u"ComponentRegistration");
    trace.Trace(u"%s: %s", entryName, path);
    bool result = false;
    {
        // The inner block ends the library's lifetime before the result is recorded, so the file
        // is no longer held once this returns.
        BXLibrary library;
        if (BXLoadLibrary(library, path, 0)) {
            // Through void(*)(): FARPROC's signature is only a placeholder.
            if (auto entry = reinterpret_cast<RegistrationEntry>(
                    reinterpret_cast<void (*)()>(BXGetProcedure(library, BXString(entryName))))) {
                const HRESULT hr = entry();
                trace.Trace(u"%s returned 0x%08X", entryName, uint32_t(hr));
                result = SUCCEEDED(hr);
            } else {
                trace.Trace(u"%s not found", entryName);
            }
        } else {
            trace.Trace(u"Loading failed, error: %d", int32_t(::GetLastError()));
        }
    }
    // The trace scope records 1 or 0 as its result.
    trace.SetResult(result ? 1 : 0);
    return result;
}

// Compares after trailing backslashes are trimmed and without regard to case, so "C:\x\" and
// "c:\X" match; an empty first folder never matches, which makes callers change the directory or
// restore it.
bool IsSameFolder(BXString a, BXString b)
{
    a.TrimRight(u"\\");
    b.TrimRight(u"\\");
    return !a.IsEmpty() && a.CompareNoCase(b) == 0;
}

} // namespace

BXString JoinProgramArguments(const BXStringArray& arguments)
{
    return arguments.Join(BXString(u" "));
}

bool RunProgram(const BXString& program, const BXStringArray& arguments, bool show, bool wait, bool pump,
                int32_t* exitCode, uint32_t priority, bool showErrors, int32_t timeLimitMs, HANDLE cancelEvent,
                const BXString& workingFolder, BXStringArray* outputLines)
{
    BXTraceScope trace(u"RunProgram");
    const BXString parameters = JoinProgramArguments(arguments);
    bool result;
    // Capture mode needs a program name: with an empty program, outputLines is ignored and the
    // shell path runs.
    if (outputLines != nullptr && !program.IsEmpty())
        result = RunCaptured(trace, program, parameters, exitCode, *outputLines);
    else
        result = RunShell(trace, program, parameters, show, wait, pump, exitCode, priority, showErrors, timeLimitMs,
                          cancelEvent, workingFolder);
    trace.SetResult(result ? 1 : 0);
    return result;
}

bool RunAndWait(const BXString& program, bool show, const BXString& argument, bool pump, int32_t* exitCode,
                uint32_t priority, bool showErrors, int32_t timeLimitMs, HANDLE cancelEvent,
                const BXString& workingFolder, BXStringArray* outputLines)
{
    BXStringArray arguments;
    arguments.Add(argument);
    return RunProgram(program, arguments, show, true, pump, exitCode, priority, showErrors, timeLimitMs, cancelEvent,
                      workingFolder, outputLines);
}

BXString GetFinishingProgramPath()
{
    return GetProductProgramFolder() + kFinishingProgram;
}

bool RunFinishingProgram(const BXString& argument)
{
    // The finishing program's exit code is not asked for, so a start and an end of any kind give
    // true.
    return RunAndWait(GetFinishingProgramPath(), true, argument, false, nullptr, NORMAL_PRIORITY_CLASS, false, 0,
                      nullptr, BXString(), nullptr);
}

BXString GetRegSvr32Parameters(const BXString& path, bool doRegister)
{
    BXString parameters(u"/s ");
    if (!doRegister)
        parameters += u"/u ";
    return parameters + u"\"" + path + u"\"";
}

bool RegisterWithRegSvr32(const BXString& path, bool doRegister, bool is64Bit)
{
    IBXSystemFacts& facts = BXSystemFacts();
    // Redirection is switched back on only when switching it off succeeded, which happens only for
    // 64-bit registration in a WOW64 process.
    const bool redirectionOff = is64Bit && facts.IsWow64() && facts.EnableFsRedirection(false);
    int32_t exitCode = 0;
    RunAndWait(GetWindowsFolder() + u"system32\\RegSvr32.exe", false, GetRegSvr32Parameters(path, doRegister), true,
               &exitCode, NORMAL_PRIORITY_CLASS, false, 0, nullptr, BXString(), nullptr);
    if (redirectionOff)
        facts.EnableFsRedirection(true);
    return true;
}

bool RegisterThroughFinishingProgram(const BXString& path, bool doRegister)
{
    return RunFinishingProgram((doRegister ? BXString(u"/RegDLL ") : BXString(u"/UnRegDLL ")) + path);
}

bool RegisterInProcess(const BXString& path)
{
    return BXInProcessRegistrar().Register(path);
}

bool UnregisterInProcess(const BXString& path)
{
    return BXInProcessRegistrar().Unregister(path);
}

// The caller's current folder is saved once, before any component can move it.
BXInProcessRegistrar::BXInProcessRegistrar() : m_saved(GetCurrentFolder()) {}

// A saved folder that is empty is never set back.
BXInProcessRegistrar::~BXInProcessRegistrar()
{
    // Also when a component moved it: the caller gets its own folder back.
    if (!m_saved.IsEmpty() && !IsSameFolder(m_saved, GetCurrentFolder()))
        ::SetCurrentDirectoryW(m_saved.W());
}

bool BXInProcessRegistrar::Register(const BXString& path)
{
    return Call(path, u"DllRegisterServer");
}

bool BXInProcessRegistrar::Unregister(const BXString& path)
{
    return Call(path, u"DllUnregisterServer");
}

bool BXInProcessRegistrar::Call(const BXString& path, const BXChar* entryName)
{
    // StripFileName leaves the folder part; when the path has none, the directory is not changed
    // and the library is loaded by its name alone.
    BXString folder(path);
    // Asked each time: a component may change the current directory itself.
    if (folder.StripFileName() && !IsSameFolder(folder, GetCurrentFolder()))
        ::SetCurrentDirectoryW(folder.W());
    return CallRegistrationEntry(path, entryName);
}

bool IsRegistrable(const BXString& path)
{
    // Any occurrence counts, not just the extension: "C:\p.dll\readme.txt" and "a.axe" pass, while
    // "A.DLL" does not.
    return path.Find(u".dll") >= 0 || path.Find(u".ocx") >= 0 || path.Find(u".ax") >= 0;
}
