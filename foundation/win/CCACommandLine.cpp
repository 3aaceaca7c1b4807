/*
 * Hands a command line to the product program under a named lock. When the settings service
 * reports no product window, it starts the program, passing a short line as arguments; otherwise,
 * or for a long or TREEPATH line, it posts the line to the window through a channel named after
 * the product. It returns false only when the settings service or the lock is missing.
 */
#include "CCACommandLine.h"

#include "BXNamedLock.h"
#include "BXProcess.h"
#include "BXProcessPaths.h"
#include "BXTraceScope.h"
#include "CPostString.h"
#include "IBXTools.h"

namespace {

void StartProduct(const BXString& program, const BXString& arguments)
{
    BXProcess product;
    product.Start(program, arguments);
}

BXString ProductName(IBXSettings* settings, int32_t form)
{
    BXString name;
    BXDllStringRef out(name);
    settings->GetProductName(form, &out);
    return name;
}

} // namespace

bool CCACommandLine::Execute(const BXString& commandLine)
{
    BXTraceScope trace(u"CCACommandLine::Execute");
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    if (settings == nullptr)
        return false;
    trace.Trace(u"Waiting on lock");
    // The lock object lives until Execute returns, so it is held for the start, the wait and the
    // post.
    BXNamedLock lock(BXString(kCommandLock), kLockTimeoutMs);
    if (!lock.IsHeld())
        return false;
    trace.Trace(u"Have lock");

    BXString line = commandLine;
    HWND window = static_cast<HWND>(settings->GetProductWindow());
    if (window == nullptr) {
        trace.Trace(u"Coravel not running");
        // Example: "/Play a.mp3" becomes "/PlayReplace a.mp3"; Mid(6) drops the six characters of
        // "/Play ".
        if (line.Find(u"/Play ") == 0)
            line = BXString(u"/PlayReplace ") + line.Mid(6);
        const bool asArguments = line.GetLength() < kLongCommandLine && line.Find(u"TREEPATH=") < 0;
        BXString programFile;
        BXDllStringRef out(programFile);
        settings->GetProductItem(IBXSettings::kProgramFile, &out);
        BXString program = GetProcessPaths().GetProgramPath();
        program.AppendPath(programFile);
        // A long or TREEPATH line starts the program with no arguments and is posted below.
        StartProduct(program, asArguments ? line : BXString());
        const DWORD start = ::GetTickCount();
        while (window == nullptr && ::GetTickCount() - start < kStartWaitMs) {
            ::Sleep(20);
            window = static_cast<HWND>(settings->GetProductWindow());
        }
        if (asArguments)
            return true;
    }

    trace.Trace(u"Posting: %s", line);
    const BXString channel = ProductName(settings, 1) + u" FC_IPC";
    trace.Trace(u"IPC Name: %s", channel);
    CPostString poster(channel, false);
    const DWORD start = ::GetTickCount();
    // Retries every 100 ms, looking the window up again by class because it may still be missing
    // after the start wait; a timeout still returns true.
    while (!poster.Post(window, line)) {
        if (::GetTickCount() - start >= kPostTimeoutMs) {
            trace.Trace(u"Timeout");
            break;
        }
        ::Sleep(100);
        window = ::FindWindowW(L"VTFrame", nullptr);
    }
    return true;
}
