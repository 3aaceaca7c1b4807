// Dispatching the calling thread's pending messages without waiting, for work
// that runs on the user-interface thread and must keep its windows alive. A
// WM_QUIT found on the way is posted again so the loop above still ends.
#pragma once

// Dispatches every pending message; false once WM_QUIT was seen.
bool BXDispatchPendingMessages();
// As BXDispatchPendingMessages, but paint requests stay pending for a later
// pump or the message loop; sent, posted, input and timer messages go at once.
bool BXDispatchPendingMessagesButPaint();
// The same through the tools component's pump when it is loaded (it may do
// more for its own windows), else BXDispatchPendingMessages.
bool BXPumpPendingMessages();
