// Helpers for the tests of the toolkit's IAccessible objects: child ids as
// VARIANTs, BSTR answers as strings, a message pump that waits for a condition
// with a time limit, and a recorder of the win events this process raises.
#pragma once

#include <windows.h>

#include <oleacc.h>

#include <string>
#include <vector>

// The text of an answer (empty for none); frees it.
inline std::u16string BXTakeBstr(BSTR text)
{
    std::u16string out = text != nullptr ? std::u16string(reinterpret_cast<const char16_t*>(text)) : u"";
    ::SysFreeString(text);
    return out;
}

inline VARIANT BXChildVariant(long id)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = id;
    return v;
}

// Pumps this thread's messages until done() holds or limitMs pass; false on time out.
template <class Done> bool BXPumpUntil(Done done, ULONGLONG limitMs = 5000)
{
    const ULONGLONG deadline = ::GetTickCount64() + limitMs;
    for (;;) {
        MSG message{};
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (done())
            return true;
        if (::GetTickCount64() >= deadline)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

struct BXSeenWinEvent {
    DWORD event;
    HWND hwnd;
    LONG object;
    LONG child;
};

// What BXRecordWinEvent saw; out-of-context hooks deliver on the hooking thread.
inline std::vector<BXSeenWinEvent>& BXSeenWinEvents()
{
    static std::vector<BXSeenWinEvent> seen;
    return seen;
}

// A WINEVENTPROC for SetWinEventHook(..., WINEVENT_OUTOFCONTEXT).
inline void CALLBACK BXRecordWinEvent(HWINEVENTHOOK, DWORD event, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    BXSeenWinEvents().push_back(BXSeenWinEvent{event, hwnd, object, child});
}
