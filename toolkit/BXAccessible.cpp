/*
 * Answers IAccessible for a host window of windowless controls: CHILDID_SELF is the window, and
 * ids 1 to n are the items BXAccessibleTree::CollectItems lists for the host, in that order. Each
 * method taking a child id goes through Resolve. Resolve checks that the host is still connected,
 * rejects ids that are not VT_I4, and maps the id against a freshly collected list, so ids always
 * follow the current items. Questions about the window go to the system's standard object when
 * there is one; questions about items are answered from BXAccessibleTree::Describe, and default
 * actions are queued on the host.
 */
#include "BXAccessible.h"

#include "BXAccessibilityLibrary.h"
#include "BXAccessibleTree.h"
#include "BXControlWnd.h"
#include "BXDrawWnd.h"

#include <utility>

// The window handle is captured now, so IsConnected can tell when the host has moved to another
// window.
BXAccessible::BXAccessible(BXDrawWnd* host, BXComPtr<IAccessible> standard)
    : m_host(host), m_hwnd(host->GetSafeHwnd()), m_standard(std::move(standard))
{
}

BXAccessible* BXAccessible::Create(BXDrawWnd* host)
{
    BXComPtr<IAccessible> standard;
    // Without it the window itself still answers its children; the rest reads empty.
    BXAccessibilityLibrary::System().CreateStdAccessibleObject(host->GetSafeHwnd(), OBJID_CLIENT, __uuidof(IAccessible),
                                                               standard.PutVoid());
    return new BXAccessible(host, std::move(standard));
}

bool BXAccessible::IsConnected() const
{
    const BXDrawWnd* host = m_host.Get();
    // False once the weak host pointer is gone, or when the host's window is no longer the one
    // captured at construction.
    return host != nullptr && m_hwnd != nullptr && host->GetSafeHwnd() == m_hwnd;
}

HRESULT BXAccessible::Resolve(const VARIANT& child, BXWnd** control) const
{
    *control = nullptr;
    BXDrawWnd* host = m_host.Get();
    if (!IsConnected())
        return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return S_OK;
    const std::vector<BXWnd*> items = BXAccessibleTree::CollectItems(host);
    // Ids are 1-based. With three items, ids 1 to 3 map to items[0] to items[2]; id 0
    // (CHILDID_SELF) was handled above, and negative ids or 4 are rejected.
    if (child.lVal < 1 || size_t(child.lVal) > items.size())
        return E_INVALIDARG;
    *control = items[size_t(child.lVal) - 1];
    return S_OK;
}

HRESULT BXAccessible::CheckChild(const VARIANT& child) const
{
    BXWnd* control = nullptr;
    // Only the status matters here; the resolved item is discarded.
    return Resolve(child, &control);
}

HRESULT BXAccessible::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    if (!IsConnected())
        return CO_E_OBJNOTCONNECTED;
    // Without a standard object the window reports no parent: S_FALSE with a null pointer.
    return m_standard ? m_standard->get_accParent(parent) : S_FALSE;
}

HRESULT BXAccessible::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    if (!IsConnected())
        return CO_E_OBJNOTCONNECTED;
    *count = long(BXAccessibleTree::CollectItems(m_host.Get()).size());
    return S_OK;
}

HRESULT BXAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    // The window itself is not a child object of itself.
    if (control == nullptr)
        return E_INVALIDARG;
    // Most items are simple elements of this object; one with parts has an object of its own.
    IAccessible* own = control->CreateAccessibleObject();
    // S_FALSE with a null pointer tells the client to ask about the child through this object by
    // its id.
    if (own == nullptr)
        return S_FALSE;
    // QueryInterface takes its own reference, so the reference from CreateAccessibleObject is
    // released whether or not it succeeded.
    const HRESULT answer = own->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(object));
    own->Release();
    return answer;
}

HRESULT BXAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    if (control == nullptr)
        return m_standard ? m_standard->get_accName(child, name) : S_FALSE;
    return ReturnText(BXAccessibleTree::Describe(m_host.Get(), control).m_name, name);
}

HRESULT BXAccessible::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    // The window itself has no value.
    if (control == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    const BXAccessibleInfo info = BXAccessibleTree::Describe(m_host.Get(), control);
    // A text field always has a value, even an empty one; any other role has one only when its
    // text is not empty.
    if (info.m_role != ROLE_SYSTEM_TEXT && info.m_value.IsEmpty())
        return DISP_E_MEMBERNOTFOUND;
    // An empty field has a value: the empty text.
    *value = ::SysAllocString(info.m_value.W());
    return *value != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT BXAccessible::get_accDescription(VARIANT child, BSTR* description)
{
    if (description == nullptr)
        return E_POINTER;
    *description = nullptr;
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    if (control == nullptr)
        return m_standard ? m_standard->get_accDescription(child, description) : S_FALSE;
    // Only BXControlWnd items carry a tooltip; every other item answers S_FALSE.
    if (const auto* tipped = dynamic_cast<const BXControlWnd*>(control))
        return ReturnText(tipped->GetToolTip(), description);
    return S_FALSE;
}

HRESULT BXAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_POINTER;
    ::VariantInit(role);
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    if (control == nullptr) {
        if (m_standard)
            return m_standard->get_accRole(child, role);
        // Without a standard object the window still reports the client role.
        SetChildId(role, ROLE_SYSTEM_CLIENT);
        return S_OK;
    }
    SetChildId(role, BXAccessibleTree::Describe(m_host.Get(), control).m_role);
    return S_OK;
}

HRESULT BXAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_POINTER;
    ::VariantInit(state);
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    if (control == nullptr) {
        if (m_standard)
            return m_standard->get_accState(child, state);
        SetChildId(state, 0);
        return S_OK;
    }
    SetChildId(state, long(BXAccessibleTree::Describe(m_host.Get(), control).m_states));
    return S_OK;
}

HRESULT BXAccessible::get_accFocus(VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    ::VariantInit(child);
    BXDrawWnd* host = m_host.Get();
    if (!IsConnected())
        return CO_E_OBJNOTCONNECTED;
    // A positive id means one of the items has the host's focus. Otherwise, if the window itself
    // has keyboard focus, it is reported; if neither, S_FALSE, since the focus is elsewhere.
    if (const int32_t id = BXAccessibleTree::ChildIdOf(host, host->HostGetFocus()); id > 0) {
        SetChildId(child, id);
        return S_OK;
    }
    if (::GetFocus() == host->GetSafeHwnd()) {
        SetChildId(child, CHILDID_SELF);
        return S_OK;
    }
    return S_FALSE;
}

HRESULT BXAccessible::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_POINTER;
    ::VariantInit(children);
    // No selection is supported, but a disconnected object still reports that first.
    return !IsConnected() ? CO_E_OBJNOTCONNECTED : DISP_E_MEMBERNOTFOUND;
}

HRESULT BXAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr)
        return E_POINTER;
    *action = nullptr;
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    if (control == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    return ReturnText(BXAccessibleTree::Describe(m_host.Get(), control).m_defaultAction, action);
}

HRESULT BXAccessible::accSelect(long flags, VARIANT child)
{
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    // Only taking focus is supported. This is checked after Resolve, so a bad id is reported
    // before an unsupported flag.
    if ((flags & SELFLAG_TAKEFOCUS) == 0)
        return DISP_E_MEMBERNOTFOUND;
    BXDrawWnd* host = m_host.Get();
    if (control == nullptr) {
        ::SetFocus(host->GetSafeHwnd());
        return S_OK;
    }
    // Items that are not focusable refuse the focus.
    if ((BXAccessibleTree::Describe(host, control).m_states & STATE_SYSTEM_FOCUSABLE) == 0)
        return E_INVALIDARG;
    host->HostSetFocus(control);
    return S_OK;
}

HRESULT BXAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    if (control == nullptr) {
        if (m_standard)
            return m_standard->accLocation(left, top, width, height, child);
        return S_FALSE;
    }
    // The item's rectangle is treated as host client coordinates; only its corner is moved to
    // screen coordinates, since width and height do not change.
    const RECT rect = control->GetRect();
    POINT origin{rect.left, rect.top};
    ::ClientToScreen(m_host->GetSafeHwnd(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT BXAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr)
        return E_POINTER;
    ::VariantInit(end);
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(start, &control);
    if (FAILED(found))
        return found;
    const long count = long(BXAccessibleTree::CollectItems(m_host.Get()).size());
    long target = 0;
    if (control == nullptr) {
        // From the window, first child is 1 and last child is the count. With no items the count
        // is 0, and the range check below returns S_FALSE.
        if (direction == NAVDIR_FIRSTCHILD)
            target = 1;
        else if (direction == NAVDIR_LASTCHILD)
            target = count;
        else
            return m_standard ? m_standard->accNavigate(direction, start, end) : S_FALSE;
    } else {
        switch (direction) {
        case NAVDIR_NEXT:
        case NAVDIR_DOWN:
        case NAVDIR_RIGHT:
            // Spatial directions follow list order: from item 2, NEXT, DOWN and RIGHT give 3, and
            // UP gives 1. Stepping past either end returns S_FALSE below. Resolve has already made
            // sure start is VT_I4.
            target = start.lVal + 1;
            break;
        case NAVDIR_PREVIOUS:
        case NAVDIR_UP:
        case NAVDIR_LEFT:
            target = start.lVal - 1;
            break;
        case NAVDIR_FIRSTCHILD:
        case NAVDIR_LASTCHILD:
            return S_FALSE; // items have no children
        default:
            return E_INVALIDARG;
        }
    }
    if (target < 1 || target > count)
        return S_FALSE;
    SetChildId(end, target);
    return S_OK;
}

HRESULT BXAccessible::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    ::VariantInit(child);
    BXDrawWnd* host = m_host.Get();
    if (!IsConnected())
        return CO_E_OBJNOTCONNECTED;
    POINT point{x, y};
    ::ScreenToClient(host->GetSafeHwnd(), &point);
    const RECT client = host->GetRect();
    // Points outside the client area, after conversion from screen coordinates, hit nothing.
    if (!::PtInRect(&client, point))
        return S_FALSE;
    // The deepest object there, or the nearest item above it (the edit part of a field is the item).
    const std::vector<BXWnd*> items = BXAccessibleTree::CollectItems(host);
    // Walks up from the deepest window under the point toward the host; the first ancestor found
    // in the item list gives the id.
    for (BXWnd* w = host->HitTest(point); w != nullptr && w != host; w = w->GetParent()) {
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i] == w) {
                SetChildId(child, long(i) + 1);
                return S_OK;
            }
        }
    }
    // A point inside the client area but not on any item is the window itself.
    SetChildId(child, CHILDID_SELF);
    return S_OK;
}

HRESULT BXAccessible::accDoDefaultAction(VARIANT child)
{
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    if (control == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    const BXAccessibleInfo info = BXAccessibleTree::Describe(m_host.Get(), control);
    if (info.m_defaultAction.IsEmpty())
        return DISP_E_MEMBERNOTFOUND;
    // An unavailable item refuses its action.
    if ((info.m_states & STATE_SYSTEM_UNAVAILABLE) != 0)
        return E_FAIL;
    // The result reports only whether the action was queued, not how the action later turns out.
    return m_host->QueueAccessibleAction(control) ? S_OK : E_FAIL;
}

HRESULT BXAccessible::put_accValue(VARIANT child, BSTR value)
{
    BXWnd* control = nullptr;
    const HRESULT found = Resolve(child, &control);
    if (FAILED(found))
        return found;
    if (control == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    const BXAccessibleInfo info = BXAccessibleTree::Describe(m_host.Get(), control);
    // Only a field the user could type into takes a value.
    if (info.m_role != ROLE_SYSTEM_TEXT)
        return DISP_E_MEMBERNOTFOUND;
    if ((info.m_states & (STATE_SYSTEM_READONLY | STATE_SYSTEM_UNAVAILABLE)) != 0)
        return E_ACCESSDENIED;
    // A null BSTR is set as empty text.
    control->SetText(BXString(BXFromWide(value != nullptr ? value : L"")));
    return S_OK;
}
