/*
 * Hosts windowless controls in one real window. It double-buffers painting, routes mouse input by
 * hit test or capture, and tracks focus, hover and capture as weak pointers that read null once a
 * control is deleted. Control timers map onto window timers, and accessibility is served through
 * WM_GETOBJECT and NotifyWinEvent. Each call into control code is followed by a delete-probe
 * check, because a handler may destroy the host itself; after that no member may be touched.
 */
#include "BXDrawWnd.h"

#include "BXAccessibilityLibrary.h"
#include "BXAccessible.h"
#include "BXAccessibleTree.h"
#include "BXStatic.h"
#include "BXWndDeleteProbe.h"

#include <algorithm>
#include <windowsx.h>

BXDrawWnd::~BXDrawWnd() = default;

void BXDrawWnd::CReleaseAccessible::operator()(BXAccessible* object) const
{
    object->Release();
}

bool BXDrawWnd::HostSetControlTimer(BXWnd* control, uint32_t timerId, uint32_t periodMs)
{
    if (m_hwnd == nullptr || control == nullptr)
        return false;
    for (CControlTimer& record : m_controlTimers) {
        // A known (control, id) pair keeps its system timer; SetTimer on the same id only changes
        // the period.
        if (record.m_control.Get() == control && record.m_timerId == timerId) {
            record.m_period = periodMs;
            return ::SetTimer(m_hwnd, record.m_systemId, periodMs, nullptr) != 0;
        }
    }
    // Each new pair takes the next system id; the counter only ever grows, so ids are not reused.
    const UINT_PTR systemId = m_nextSystemTimer++;
    if (::SetTimer(m_hwnd, systemId, periodMs, nullptr) == 0)
        return false;
    // The control is held weakly, so a deleted control's timer is found dead in RunControlTimer
    // instead of being called.
    m_controlTimers.push_back(CControlTimer{BXWndPtr(control), timerId, periodMs, systemId});
    return true;
}

bool BXDrawWnd::HostKillControlTimer(BXWnd* control, uint32_t timerId)
{
    for (auto it = m_controlTimers.begin(); it != m_controlTimers.end(); ++it) {
        if (it->m_control.Get() == control && it->m_timerId == timerId) {
            if (m_hwnd != nullptr)
                ::KillTimer(m_hwnd, it->m_systemId);
            m_controlTimers.erase(it);
            return true;
        }
    }
    return false;
}

bool BXDrawWnd::RunControlTimer(UINT_PTR systemId)
{
    for (auto it = m_controlTimers.begin(); it != m_controlTimers.end(); ++it) {
        if (it->m_systemId != systemId)
            continue;
        BXWnd* control = it->m_control.Get();
        if (control == nullptr) {
            // The control is gone: its timer goes too.
            if (m_hwnd != nullptr)
                ::KillTimer(m_hwnd, systemId);
            m_controlTimers.erase(it);
            return false;
        }
        // The control sees its own timer id, not the system one.
        control->OnTimer(it->m_timerId);
        return true;
    }
    return false;
}

void BXDrawWnd::HostSetFocus(BXWnd* control)
{
    BXWnd* old = m_focus.Get();
    if (old == control)
        return;
    BXWndDeleteProbe probe(*this);
    // Focus moves before the old control is told, so HostGetFocus already reports the new control
    // inside OnKillFocus.
    m_focus = control;
    if (old != nullptr) {
        old->OnKillFocus();
        old->Invalidate();
        if (probe.IsDeleted())
            return;
    }
    // m_focus is checked again because OnKillFocus may have moved focus elsewhere; in that case
    // the new control gets no OnSetFocus.
    if (control != nullptr && m_focus.Get() == control) {
        // The real window takes keyboard focus only when it is visible, not already focused, and
        // its root window is the active one, so a background window does not grab focus.
        if (m_hwnd != nullptr && ::IsWindowVisible(m_hwnd) && ::GetFocus() != m_hwnd &&
            ::GetActiveWindow() == ::GetAncestor(m_hwnd, GA_ROOT))
            ::SetFocus(m_hwnd);
        control->OnSetFocus();
        if (probe.IsDeleted() || m_focus.Get() != control)
            return;
        control->Invalidate();
        HostNotifyAccessibleEvent(control, EVENT_OBJECT_FOCUS);
    }
}

void BXDrawWnd::HostNotifyAccessibleEvent(BXWnd* control, uint32_t event)
{
    if (m_hwnd == nullptr)
        return;
    if (event == EVENT_OBJECT_REORDER) {
        ::NotifyWinEvent(event, m_hwnd, OBJID_CLIENT, CHILDID_SELF);
        return;
    }
    // Child ids are 1-based positions in the collected items, so the item at index 2 is child 3.
    const std::vector<BXWnd*> items = BXAccessibleTree::CollectItems(this);
    for (size_t i = 0; i < items.size(); ++i) {
        BXWnd* item = items[i];
        // A label's new text is a new name for the field it names as well.
        const bool named = event == EVENT_OBJECT_NAMECHANGE && item != control &&
                           static_cast<const BXWnd*>(BXAccessibleTree::LabelControlOf(this, item)) == control;
        // An item with an object of its own announces its focused part itself, last, where the reader should land.
        if (item == control && event == EVENT_OBJECT_FOCUS && item->GetAccessibleObjectId() > 0)
            continue;
        if (item == control || named)
            ::NotifyWinEvent(event, m_hwnd, OBJID_CLIENT, LONG(i) + 1);
    }
}

bool BXDrawWnd::QueueAccessibleAction(BXWnd* control)
{
    // Later, from the loop: the action may run a modal loop, and the caller may
    // be another process waiting for the answer.
    if (m_hwnd == nullptr || !::PostMessageW(m_hwnd, BXWM_ACCESSIBLEACTION, 0, 0))
        return false;
    // Queued weakly, one entry per posted message; each message runs the entry at the front.
    m_accessibleActions.emplace_back(control);
    return true;
}

void BXDrawWnd::RunAccessibleAction()
{
    if (m_accessibleActions.empty())
        return;
    BXWnd* control = m_accessibleActions.front().Get();
    m_accessibleActions.pop_front();
    // A control deleted, disabled or hidden since it was queued is dropped without its action
    // running.
    if (control != nullptr && IsEnabledChain(control))
        control->DoAccessibleDefaultAction();
}

void BXDrawWnd::HostSetCapture(BXWnd* control)
{
    // A new capture replaces any earlier holder without telling it.
    m_capture = control;
    CaptureMouse();
}

void BXDrawWnd::HostReleaseCapture(BXWnd* control)
{
    // Only the current holder can release, so a stale release does not drop another control's
    // capture.
    if (m_capture.Get() != control)
        return;
    m_capture.Clear();
    ReleaseMouse();
}

void BXDrawWnd::MoveFocus(bool forward)
{
    // The host's own show state does not matter (it may be hidden in tests
    // or while it is being built); its descendants' states do.
    std::vector<BXWnd*> stops;
    for (BXWnd* child : GetTabOrder())
        child->CollectTabStops(stops);
    if (stops.empty())
        return;
    // Example: with stops A, B and C and focus on C, forward gives (2+1)%3 = 0 (A), and backward
    // from A gives (0+3-1)%3 = 2 (C). Focus outside the list starts at the first stop going
    // forward or the last going back.
    auto current = std::find(stops.begin(), stops.end(), m_focus.Get());
    size_t index = 0;
    if (current == stops.end()) {
        index = forward ? 0 : stops.size() - 1;
    } else {
        const size_t at = size_t(current - stops.begin());
        index = forward ? (at + 1) % stops.size() : (at + stops.size() - 1) % stops.size();
    }
    HostSetFocus(stops[index]);
}

bool BXDrawWnd::IsEnabledChain(BXWnd* control) const
{
    // The walk stops below the host, so only controls between it and the host count; any disabled
    // or hidden one blocks input.
    for (BXWnd* w = control; w != nullptr && w != this; w = w->GetParent()) {
        if (!w->IsEnabled() || !w->IsVisible())
            return false;
    }
    return true;
}

void BXDrawWnd::PaintBackground(HDC dc, const RECT& client)
{
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_BTNFACE));
}

void BXDrawWnd::PaintAll(HDC dc)
{
    const RECT client = GetRect();
    PaintBackground(dc, client);
    PaintTree(dc);
}

void BXDrawWnd::OnPaintMessage()
{
    PAINTSTRUCT paint{};
    HDC dc = ::BeginPaint(m_hwnd, &paint);
    if (dc == nullptr)
        return;
    const RECT client = GetRect();
    // At least 1 pixel, so a zero-size client still gets a bitmap.
    const int width = std::max<int>(client.right, 1);
    const int height = std::max<int>(client.bottom, 1);
    HDC memory = ::CreateCompatibleDC(dc);
    HBITMAP bitmap = memory != nullptr ? ::CreateCompatibleBitmap(dc, width, height) : nullptr;
    if (bitmap != nullptr) {
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::IntersectClipRect(memory, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom);
        PaintAll(memory);
        ::BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
                 paint.rcPaint.bottom - paint.rcPaint.top, memory, paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
    } else {
        // If the memory DC or bitmap cannot be made, painting goes straight to the screen DC.
        PaintAll(dc);
    }
    if (memory != nullptr)
        ::DeleteDC(memory);
    ::EndPaint(m_hwnd, &paint);
}

void BXDrawWnd::UpdateHover(BXWnd* target)
{
    // The host itself is never the hovered control.
    if (target == this)
        target = nullptr;
    BXWnd* old = m_hover.Get();
    if (old == target)
        return;
    BXWndDeleteProbe probe(*this);
    m_hover = target;
    if (old != nullptr) {
        old->OnMouseLeave();
        if (probe.IsDeleted())
            return;
    }
    if (target != nullptr && m_hover.Get() == target)
        target->OnMouseEnter();
    // Only one leave request is kept pending; WM_MOUSELEAVE clears the flag so the next hover
    // change asks again.
    if (!probe.IsDeleted() && !m_trackingLeave && m_hwnd != nullptr) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hwnd, 0};
        m_trackingLeave = ::TrackMouseEvent(&track) != FALSE;
    }
}

void BXDrawWnd::RouteMouse(UINT message, POINT point)
{
    BXWndDeleteProbe probe(*this);
    BXWnd* captured = m_capture.Get();
    BXWnd* hit = HitTest(point);
    if (hit == this)
        hit = nullptr;
    switch (message) {
    case WM_MOUSEMOVE: {
        // While captured, only the captured control can be hovered, and only while the pointer is
        // over it. This makes a pressed button drawn as normal while the pointer is off it.
        UpdateHover(captured != nullptr ? (hit == captured ? captured : nullptr) : hit);
        if (probe.IsDeleted())
            return;
        BXWnd* target = captured != nullptr ? captured : m_hover.Get();
        if (target != nullptr && IsEnabledChain(target))
            target->OnMouseMove(point);
        break;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (hit == nullptr || !IsEnabledChain(hit))
            break;
        // Focus is moved before the mouse down. keep catches a focus handler that deleted the hit
        // control.
        if (hit->IsTabStop()) {
            BXWndPtr keep(hit);
            HostSetFocus(hit);
            if (probe.IsDeleted() || keep.Get() == nullptr)
                return;
        }
        if (message == WM_LBUTTONDOWN)
            hit->OnMouseDown(point);
        else
            hit->OnDoubleClick(point);
        break;
    case WM_LBUTTONUP: {
        // The mouse up goes to the capturing control even outside it. A control now disabled or
        // hidden only loses capture, so it is not left holding it.
        BXWnd* target = captured != nullptr ? captured : hit;
        if (target != nullptr && IsEnabledChain(target))
            target->OnMouseUp(point);
        else if (target != nullptr)
            HostReleaseCapture(target);
        break;
    }
    case WM_RBUTTONUP:
        // No context menu while a control holds capture.
        if (captured == nullptr && hit != nullptr && IsEnabledChain(hit)) {
            if (hit->IsTabStop()) {
                BXWndPtr keep(hit);
                HostSetFocus(hit);
                if (probe.IsDeleted() || keep.Get() == nullptr)
                    return;
            }
            hit->OnContextMenu(point);
        }
        break;
    default:
        break;
    }
}

bool BXDrawWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_PAINT:
        OnPaintMessage();
        return true;
    case WM_PRINTCLIENT:
        PaintAll(reinterpret_cast<HDC>(wParam));
        return true;
    case WM_ERASEBKGND:
        // Claiming the erase avoids flicker; PaintAll fills the background itself.
        result = 1;
        return true;
    case WM_SIZE:
        Layout(GetRect());
        Invalidate();
        return true;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        RouteMouse(message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return true;
    case WM_MOUSELEAVE:
        m_trackingLeave = false;
        if (m_capture.Get() == nullptr)
            UpdateHover(nullptr);
        return true;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hwnd && m_capture.Get() != nullptr) {
            // Someone else took the pointer: end the press without a click.
            BXWnd* lost = m_capture.Get();
            m_capture.Clear();
            // m_capture is cleared first, so the control's own HostReleaseCapture finds another
            // holder and does nothing. The far-off point lands outside every rectangle, so a
            // button ends its press without clicking.
            lost->OnMouseUp(POINT{-32768, -32768});
        }
        return true;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT) {
            POINT point{};
            ::GetCursorPos(&point);
            ::ScreenToClient(m_hwnd, &point);
            BXWnd* hit = HitTest(point);
            // A control with no cursor of its own, or no hit at all, gets the arrow.
            HCURSOR cursor = hit != nullptr ? hit->GetCursor(point) : nullptr;
            ::SetCursor(cursor != nullptr ? cursor : ::LoadCursorW(nullptr, IDC_ARROW));
            result = TRUE;
            return true;
        }
        return false;
    case WM_MOUSEWHEEL: {
        BXWnd* target = m_hover.Get() != nullptr ? m_hover.Get() : m_focus.Get();
        // The wheel bubbles up from the hovered control, or else the focused one, until a control
        // reports that it handled it.
        for (BXWnd* w = target; w != nullptr && w != this; w = w->GetParent()) {
            if (IsEnabledChain(w) && w->OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam)))
                break;
        }
        return true;
    }
    case WM_GETDLGCODE:
        // Asks for every key so Tab, Enter and arrows reach the host inside dialogs.
        result = DLGC_WANTALLKEYS | DLGC_WANTCHARS;
        return true;
    case WM_KEYDOWN: {
        const UINT key = UINT(wParam);
        if (key == VK_TAB) {
            // GetKeyState is negative while Shift is down, so Shift+Tab moves backwards.
            MoveFocus(::GetKeyState(VK_SHIFT) >= 0);
            return true;
        }
        BXWnd* focus = m_focus.Get();
        if (focus != nullptr && !IsEnabledChain(focus))
            focus = nullptr;
        // Keys the focused control does not claim go to PreTranslateKey first. For example, Enter
        // on a button goes to the button, while Enter on a check box goes to PreTranslateKey.
        if ((focus == nullptr || !focus->WantsDialogKey(key)) && PreTranslateKey(key))
            return true;
        if (focus != nullptr)
            focus->OnKeyDown(key);
        return true;
    }
    case WM_CHAR:
        // Tab is handled in WM_KEYDOWN, so its character is dropped here.
        if (wParam != '\t') {
            BXWnd* focus = m_focus.Get();
            if (focus != nullptr && IsEnabledChain(focus))
                focus->OnChar(UINT(wParam));
        }
        return true;
    case WM_SETFOCUS:
        if (BXWnd* focus = m_focus.Get()) {
            BXWndPtr keep(focus);
            focus->OnSetFocus();
            if (keep.Get() == nullptr)
                return true;
            focus->Invalidate();
            HostNotifyAccessibleEvent(focus, EVENT_OBJECT_FOCUS);
        }
        return true;
    case WM_GETOBJECT:
        if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
            // The accessible object is made lazily and remade when its window handle no longer
            // matches the host's.
            if (!m_accessible || m_accessible->GetHwnd() != m_hwnd)
                m_accessible.reset(BXAccessible::Create(this));
            const LRESULT answer = BXAccessibilityLibrary::System().LresultFromObject(
                __uuidof(IAccessible), wParam, static_cast<IAccessible*>(m_accessible.get()));
            if (answer > 0) {
                result = answer;
                return true;
            }
        }
        // A positive object id asks for the object of the item with that id.
        if (static_cast<LONG>(lParam) > 0) {
            // The own object of an item whose parts raise events (an outline's rows).
            for (BXWnd* item : BXAccessibleTree::CollectItems(this)) {
                if (item->GetAccessibleObjectId() != static_cast<LONG>(lParam))
                    continue;
                IAccessible* object = item->CreateAccessibleObject();
                if (object == nullptr)
                    break;
                const LRESULT answer =
                    BXAccessibilityLibrary::System().LresultFromObject(__uuidof(IAccessible), wParam, object);
                // Released after LresultFromObject, which holds its own reference for the client.
                object->Release();
                if (answer > 0) {
                    result = answer;
                    return true;
                }
                break;
            }
        }
        return BXSystemWnd::OnMessage(message, wParam, lParam, result);
    case BXWM_ACCESSIBLEACTION:
        RunAccessibleAction();
        return true;
    case WM_KILLFOCUS:
        if (BXWnd* focus = m_focus.Get()) {
            focus->OnKillFocus();
            focus->Invalidate();
        }
        return true;
    case WM_TIMER:
        // Ids from kFirstControlTimer up belong to controls; lower ids are the host's own timers.
        if (wParam >= kFirstControlTimer)
            RunControlTimer(wParam);
        else
            OnTimer(uint32_t(wParam));
        return true;
    default:
        return BXSystemWnd::OnMessage(message, wParam, lParam, result);
    }
}
