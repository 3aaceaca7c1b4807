/*
 * Pumps the calling thread's queue without waiting: DispatchPending peeks and dispatches with the
 * given filter, and the public functions pick the filter or hand over to the tools component's
 * window pump.
 */
#include "BXMessagePump.h"

#include "BXWindows.h"
#include "IBXTools.h"

namespace {

bool DispatchPending(UINT flags)
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, flags)) {
        // Re-posted with the same exit code so the outer loop still sees it; returning at once
        // matters, since the re-posted quit would otherwise be peeked again forever.
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(int(message.wParam));
            return false;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

} // namespace

bool BXDispatchPendingMessages()
{
    return DispatchPending(PM_REMOVE);
}

bool BXDispatchPendingMessagesButPaint()
{
    // PM_QS_PAINT is left out of the filter, so WM_PAINT stays queued; timer messages come in with
    // the posted class.
    return DispatchPending(PM_REMOVE | PM_QS_INPUT | PM_QS_POSTMESSAGE | PM_QS_SENDMESSAGE);
}

bool BXPumpPendingMessages()
{
    if (IBXWindowTools* window = BXGetToolsService(&IBXToolsDLL::GetWindow))
        return window->PumpMessages();
    return BXDispatchPendingMessages();
}
