/*
 * Exposes the report control to accessibility clients as an outline whose items are simple child
 * elements addressed by depth-first child ids. Connected yields the control only while it still
 * exists and has a host window, and Resolve turns a VARIANT child into the control alone
 * (CHILDID_SELF) or one item, failing with CO_E_OBJNOTCONNECTED or E_INVALIDARG. Names, states,
 * values and locations are read from the control at call time; selection and check toggling call
 * the control's own methods.
 */
#include "BXReportCtrlAccessible.h"

#include "BXAccessibilityLibrary.h"
#include "BXAccessibleTree.h"
#include "BXReportCtrl.h"

namespace {
// The control's host as the outline's container.
BXWnd* HostWindowOf(BXReportCtrl* control)
{
    // Climbs to the topmost window, which serves as the container when the control is described.
    BXWnd* up = control;
    while (up->GetParent() != nullptr)
        up = up->GetParent();
    return up;
}
} // namespace

BXReportCtrlAccessible::BXReportCtrlAccessible(BXReportCtrl* control) : m_control(control) {}

BXReportCtrl* BXReportCtrlAccessible::Connected() const
{
    // Null once the control is destroyed or has no host window.
    BXReportCtrl* control = m_control.Get();
    return control != nullptr && control->GetHostHwnd() != nullptr ? control : nullptr;
}

HRESULT BXReportCtrlAccessible::Resolve(const VARIANT& child, CTarget& target) const
{
    target.control = Connected();
    target.item = nullptr;
    if (target.control == nullptr)
        return CO_E_OBJNOTCONNECTED;
    // Only VT_I4 ids are taken; an id with no item, such as one past the last item, gives
    // E_INVALIDARG.
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return S_OK;
    target.item = target.control->GetItemByAccessibleChildId(child.lVal);
    return target.item != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT BXReportCtrlAccessible::get_accParent(IDispatch** parent)
{
    BXReportCtrl* control = nullptr;
    if (const HRESULT opened = Open(parent, &control); FAILED(opened))
        return opened;
    // The parent is the host window's client object.
    return BXAccessibilityLibrary::System().AccessibleObjectFromWindow(
        control->GetHostHwnd(), DWORD(OBJID_CLIENT), __uuidof(IDispatch), reinterpret_cast<void**>(parent));
}

HRESULT BXReportCtrlAccessible::get_accChildCount(long* count)
{
    BXReportCtrl* control = nullptr;
    if (const HRESULT opened = Open(count, &control); FAILED(opened))
        return opened;
    *count = control->GetItemCount();
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    CTarget target;
    if (const HRESULT found = Prepare(child, object, target); FAILED(found))
        return found;
    // Items are simple elements of this object.
    return target.item != nullptr ? S_FALSE : E_INVALIDARG;
}

HRESULT BXReportCtrlAccessible::get_accName(VARIANT child, BSTR* name)
{
    CTarget target;
    if (const HRESULT found = Prepare(child, name, target); FAILED(found))
        return found;
    if (target.item != nullptr)
        return ReturnText(target.item->GetText(), name);
    // The outline's name is the one the accessible tree gives the control within its host.
    return ReturnText(BXAccessibleTree::Describe(HostWindowOf(target.control), target.control).m_name, name);
}

HRESULT BXReportCtrlAccessible::get_accValue(VARIANT child, BSTR* value)
{
    CTarget target;
    if (const HRESULT found = Prepare(child, value, target); FAILED(found))
        return found;
    if (target.item == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    // Outline items tell their level, as tree views do.
    BXString level;
    // The level is 1-based: a top-level item at depth 0 gives "1".
    level.Format(u"%d", target.item->GetDepth() + 1);
    return ReturnText(level, value);
}

HRESULT BXReportCtrlAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    CTarget target;
    if (const HRESULT found = Prepare(child, role, target); FAILED(found))
        return found;
    SetChildId(role, target.item != nullptr ? ROLE_SYSTEM_OUTLINEITEM : ROLE_SYSTEM_OUTLINE);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accState(VARIANT child, VARIANT* state)
{
    CTarget target;
    if (const HRESULT found = Prepare(child, state, target); FAILED(found))
        return found;
    if (target.item == nullptr) {
        SetChildId(state, long(BXAccessibleTree::Describe(HostWindowOf(target.control), target.control).m_states));
        return S_OK;
    }
    // Every item is selectable and focusable; the other flags follow the item's current state.
    long states = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (target.item->IsSelected())
        states |= STATE_SYSTEM_SELECTED;
    if (target.control->HasFocus() && target.control->GetFocusedItem() == target.item)
        states |= STATE_SYSTEM_FOCUSED;
    if (!target.control->IsItemVisible(target.item))
        states |= STATE_SYSTEM_INVISIBLE;
    if (target.control->HasExpander(target.item))
        states |= target.item->IsExpanded() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    // Check states are reported only with check boxes on; a fixed check shows as read-only.
    if (target.control->GetOptions().checkBoxes) {
        const uint8_t check = target.control->GetCheck(target.item);
        if (check == BXReportCtrlItem::kChecked)
            states |= STATE_SYSTEM_CHECKED;
        else if (check == BXReportCtrlItem::kPartlyChecked)
            states |= STATE_SYSTEM_MIXED;
        else if (check == BXReportCtrlItem::kFixed)
            states |= STATE_SYSTEM_READONLY;
    }
    if (!target.control->IsEnabled())
        states |= STATE_SYSTEM_UNAVAILABLE;
    SetChildId(state, states);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accFocus(VARIANT* child)
{
    BXReportCtrl* control = nullptr;
    if (const HRESULT opened = Open(child, &control); FAILED(opened))
        return opened;
    if (!control->HasFocus())
        return S_FALSE;
    const int32_t id = control->GetAccessibleChildId(control->GetFocusedItem());
    // No focused item gives id 0, reported as the outline itself.
    SetChildId(child, id != 0 ? id : CHILDID_SELF);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accSelection(VARIANT* children)
{
    BXReportCtrl* control = nullptr;
    if (const HRESULT opened = Open(children, &control); FAILED(opened))
        return opened;
    const std::vector<BXReportCtrlItem*> selected = control->GetSelectedItems();
    if (selected.empty())
        return S_FALSE;
    // One selected item is the case the wizard has; several answer the first.
    SetChildId(children, control->GetAccessibleChildId(selected.front()));
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    CTarget target;
    if (const HRESULT found = Prepare(child, action, target); FAILED(found))
        return found;
    // Only items in check-box mode have a default action, none for fixed ones, and its text names
    // what a toggle would do.
    if (target.item == nullptr || !target.control->GetOptions().checkBoxes)
        return S_FALSE;
    const uint8_t check = target.control->GetCheck(target.item);
    if (check == BXReportCtrlItem::kFixed)
        return S_FALSE;
    return ReturnText(BXString(check == BXReportCtrlItem::kChecked ? u"Uncheck" : u"Check"), action);
}

HRESULT BXReportCtrlAccessible::accSelect(long flags, VARIANT child)
{
    CTarget target;
    if (const HRESULT found = Resolve(child, target); FAILED(found))
        return found;
    if (target.item == nullptr)
        return E_INVALIDARG;
    // Focus is taken first; TAKESELECTION then selects only this item, while TAKEFOCUS alone just
    // moves the focused item. ADDSELECTION and REMOVESELECTION come afterwards, so both together
    // leave the item unselected.
    if ((flags & SELFLAG_TAKEFOCUS) != 0)
        target.control->SetFocus();
    if ((flags & SELFLAG_TAKESELECTION) != 0)
        target.control->Select(target.item, true, true);
    else if ((flags & SELFLAG_TAKEFOCUS) != 0)
        target.control->SetFocusedItem(target.item);
    if ((flags & SELFLAG_ADDSELECTION) != 0)
        target.control->SetItemSelected(target.item, true);
    if ((flags & SELFLAG_REMOVESELECTION) != 0)
        target.control->SetItemSelected(target.item, false);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    CTarget target;
    if (const HRESULT found = Resolve(child, target); FAILED(found))
        return found;
    RECT rect = target.control->GetRect();
    if (target.item != nullptr) {
        // The hit test is called for its side effect of placing the rows; its result is ignored.
        target.control->HitTestItem(POINT{-1, -1}); // places the rows
        const BXRect& row = target.item->GetRowRect();
        // An item without a placed row has an empty rectangle and gives S_FALSE with zeros.
        if (row.bottom <= row.top)
            return S_FALSE;
        rect = RECT{row.left, row.top, row.right, row.bottom};
    }
    // Rectangles are in host client coordinates and are converted to screen coordinates.
    POINT origin{rect.left, rect.top};
    ::ClientToScreen(target.control->GetHostHwnd(), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT BXReportCtrlAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    CTarget target;
    if (const HRESULT found = Prepare(start, end, target); FAILED(found))
        return found;
    // Navigation works on ids: the first child is 1 (none when empty), the last is the count, next
    // is id + 1 and previous is id - 1. With 5 items, next from 5 or previous from 1 gives 0 and
    // so S_FALSE.
    const long count = target.control->GetItemCount();
    long next = 0;
    if (target.item == nullptr) {
        if (direction == NAVDIR_FIRSTCHILD)
            next = count > 0 ? 1 : 0;
        else if (direction == NAVDIR_LASTCHILD)
            next = count;
        else
            return DISP_E_MEMBERNOTFOUND;
    } else {
        const long id = target.control->GetAccessibleChildId(target.item);
        if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
            next = id < count ? id + 1 : 0;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
            next = id - 1;
        else
            return DISP_E_MEMBERNOTFOUND;
    }
    if (next <= 0)
        return S_FALSE;
    SetChildId(end, next);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::accHitTest(long x, long y, VARIANT* child)
{
    BXReportCtrl* control = nullptr;
    if (const HRESULT opened = Open(child, &control); FAILED(opened))
        return opened;
    POINT point{x, y};
    ::ScreenToClient(control->GetHostHwnd(), &point);
    const RECT rect = control->GetRect();
    if (!::PtInRect(&rect, point))
        return S_FALSE;
    const int32_t id = control->GetAccessibleChildId(control->HitTestItem(point).item);
    SetChildId(child, id != 0 ? id : CHILDID_SELF);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::accDoDefaultAction(VARIANT child)
{
    CTarget target;
    if (const HRESULT found = Resolve(child, target); FAILED(found))
        return found;
    if (target.item == nullptr || !target.control->GetOptions().checkBoxes || !target.control->IsEnabled())
        return DISP_E_MEMBERNOTFOUND;
    // Toggling only changes state and repaints later, so it runs at once.
    return target.control->ToggleCheck(target.item) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT BXReportCtrlAccessible::put_accName(VARIANT, BSTR)
{
    // Names and values are read-only.
    return E_NOTIMPL;
}

HRESULT BXReportCtrlAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}
