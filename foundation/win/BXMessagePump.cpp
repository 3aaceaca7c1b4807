#include "BXMessagePump.h"

#include "BXWindows.h"
#include "IBXTools.h"

bool BXDispatchPendingMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(int(message.wParam));
            return false;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return true;
}

bool BXPumpPendingMessages()
{
    if (IBXWindowTools* window = BXGetToolsService(&IBXToolsDLL::GetWindow))
        return window->PumpMessages();
    return BXDispatchPendingMessages();
}
