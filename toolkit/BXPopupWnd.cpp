/*
 * Creates popup windows, runs them modally and ends them. CreatePopup makes the window hidden and
 * centred; DoModal shows it and calls RunModalLoop. The loop pumps messages, through the tools
 * component's pump when there is one, until something stops it: EndModal, loss of the window,
 * deletion of the object, WM_QUIT or the time limit. Inside a loop, EndModal only records the
 * result and wakes the loop. The loop then enables the owner before destroying the window.
 * WM_CLOSE, SC_CLOSE and Escape go through SendCancelCommand to OnCommand(IDCANCEL) and so to
 * OnCancel.
 */
#include "BXPopupWnd.h"

#include "BXSkinAccess.h"
#include "BXWndDeleteProbe.h"

#include <algorithm>

BXPopupWnd::~BXPopupWnd() = default;

SIZE BXPopupWnd::GetInitialClientSize() const
{
    return SIZE{BXScale(400), BXScale(300)};
}

bool BXPopupWnd::CreatePopup(HWND owner, const SIZE* clientSize, bool child)
{
    // An existing window is kept; clientSize and child are then ignored.
    if (m_hwnd != nullptr)
        return true;
    const DWORD style = child ? (WS_CHILD | WS_CLIPCHILDREN) : GetPopupStyle();
    const DWORD exStyle = child ? WS_EX_CONTROLPARENT : WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
    const SIZE size = clientSize != nullptr ? *clientSize : GetInitialClientSize();
    RECT rect{0, 0, size.cx, size.cy};
    // A child keeps its origin at 0,0 with the client size as its window size; a top-level window
    // gets its frame added and is centred.
    if (!child) {
        ::AdjustWindowRectEx(&rect, style, FALSE, exStyle);
        RECT area{};
        if (owner != nullptr && ::IsWindowVisible(owner))
            ::GetWindowRect(owner, &area);
        else
            ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        const LONG width = rect.right - rect.left;
        const LONG height = rect.bottom - rect.top;
        // The max pins a window larger than the area to the area's top-left corner: with an area
        // 300 wide and a window 400 wide, left is area.left rather than 50 pixels before it.
        rect.left = area.left + std::max<LONG>(0, (area.right - area.left - width) / 2);
        rect.top = area.top + std::max<LONG>(0, (area.bottom - area.top - height) / 2);
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    }
    // A new window starts with no result and not ending, so the end of an earlier run does not
    // carry over.
    m_endResult = -1;
    m_ending = false;
    return CreateSystemWindow(exStyle, style, rect, owner, m_text);
}

int32_t BXPopupWnd::DoModal(HWND owner)
{
    if (m_hwnd == nullptr && !CreatePopup(owner))
        return -1;
    ::ShowWindow(m_hwnd, SW_SHOW);
    ::UpdateWindow(m_hwnd);
    return RunModalLoop(0);
}

int32_t BXPopupWnd::RunModalLoop(uint32_t timeoutMs)
{
    if (m_hwnd == nullptr)
        return -1;
    // The probe lets the loop notice that a message handler deleted this object; after that no
    // member may be touched.
    BXWndDeleteProbe probe(*this);
    const bool wasModal = m_modal;
    m_modal = true;
    m_endResult = -1;
    m_ending = false;
    HWND owner = ::GetWindow(m_hwnd, GW_OWNER);
    // Only an owner that is enabled now is disabled and later re-enabled, so an owner already
    // disabled by an outer popup stays disabled afterwards.
    const bool disabledOwner = owner != nullptr && owner != m_hwnd && ::IsWindowEnabled(owner);
    if (disabledOwner)
        ::EnableWindow(owner, FALSE);

    const ULONGLONG start = ::GetTickCount64();
    bool quit = false;
    while (!probe.IsDeleted() && !m_ending && m_hwnd != nullptr && ::IsWindow(m_hwnd)) {
        IBXWindowTools* pump = BXGetToolsService(&IBXToolsDLL::GetWindow);
        if (pump != nullptr) {
            quit = !pump->PumpMessages();
        } else {
            MSG message{};
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) {
                    quit = true;
                    break;
                }
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
                // Dispatching stops as soon as a handler ends or deletes the popup, leaving the
                // rest of the queue to the enclosing loop.
                if (probe.IsDeleted() || m_ending)
                    break;
            }
        }
        if (quit || probe.IsDeleted() || m_ending)
            break;
        DWORD wait = INFINITE;
        if (timeoutMs != 0) {
            const ULONGLONG elapsed = ::GetTickCount64() - start;
            // A time-out leaves m_ending false, so the window is not destroyed and the result
            // stays the -1 set above.
            if (elapsed >= timeoutMs)
                break;
            wait = DWORD(timeoutMs - elapsed);
        }
        ::MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
    // The outer loop must see the quit request too.
    if (quit)
        ::PostQuitMessage(0);
    if (disabledOwner)
        ::EnableWindow(owner, TRUE);
    // After deletion the members are gone, so it returns at once without restoring m_modal or
    // touching the window.
    if (probe.IsDeleted())
        return -1;
    m_modal = wasModal;
    // The window is destroyed only after the owner is enabled again, so activation can return to
    // the owner.
    if (m_ending)
        DestroySystemWindow();
    return m_endResult;
}

void BXPopupWnd::EndModal(int32_t result)
{
    m_endResult = result;
    m_ending = true;
    // Destroying the window here would pull it out from under the running loop; the loop destroys
    // it on its way out.
    if (m_modal) {
        // Wakes the loop, which enables the owner before the window goes.
        if (m_hwnd != nullptr)
            ::PostMessageW(m_hwnd, WM_NULL, 0, 0);
        return;
    }
    // Outside a modal loop there is nothing to wake, so the window goes at once.
    DestroySystemWindow();
}

bool BXPopupWnd::PreTranslateKey(UINT virtualKey)
{
    if (virtualKey != VK_ESCAPE)
        return false;
    // While a menu window of kMenuClassName exists, Escape is left alone so that it closes the
    // menu rather than the popup.
    if (::FindWindowW(BXWide(kMenuClassName), nullptr) != nullptr)
        return false;
    SendCancelCommand();
    return true;
}

void BXPopupWnd::SendCancelCommand()
{
    if (m_hwnd != nullptr)
        ::SendMessageW(m_hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
}

bool BXPopupWnd::OnCommand(uint32_t command)
{
    if (command != IDCANCEL)
        return false;
    OnCancel();
    return true;
}

void BXPopupWnd::PaintBackground(HDC dc, const RECT& client)
{
    // When the skin has no "DialogBack" image, the base class paints the background.
    if (!BXDrawSkinImage(dc, u"Frame", u"DialogBack", client, 0))
        BXControlsWnd::PaintBackground(dc, client);
}

bool BXPopupWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case BXWM_ENDMODAL:
        EndModal(int32_t(wParam));
        return true;
    case WM_CLOSE:
        SendCancelCommand();
        return true;
    case WM_SYSCOMMAND:
        // Taken here, not left to become WM_CLOSE, so one request asks once.
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            SendCancelCommand();
            result = 0;
            return true;
        }
        break;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam)))
            return true;
        break;
    case WM_GETMINMAXINFO:
        // Applied only when a minimum is set; the client size is converted to a window size with
        // the window's current styles.
        if (m_minTrackSize.cx > 0 || m_minTrackSize.cy > 0) {
            RECT rect{0, 0, m_minTrackSize.cx, m_minTrackSize.cy};
            ::AdjustWindowRectEx(&rect, DWORD(::GetWindowLongW(m_hwnd, GWL_STYLE)), FALSE,
                                 DWORD(::GetWindowLongW(m_hwnd, GWL_EXSTYLE)));
            auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
            info->ptMinTrackSize.x = rect.right - rect.left;
            info->ptMinTrackSize.y = rect.bottom - rect.top;
            return true;
        }
        break;
    default:
        break;
    }
    return BXControlsWnd::OnMessage(message, wParam, lParam, result);
}
