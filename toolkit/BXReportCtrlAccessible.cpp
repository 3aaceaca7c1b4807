#include "BXReportCtrlAccessible.h"

#include "BXAccessibleTree.h"
#include "BXReportCtrl.h"

namespace {
HRESULT ReturnText(const BXString& text, BSTR* out)
{
    if (text.IsEmpty())
        return S_FALSE;
    *out = ::SysAllocString(text.W());
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

void SetChildId(VARIANT* out, long id)
{
    out->vt = VT_I4;
    out->lVal = id;
}

HWND HostOf(BXReportCtrl* control)
{
    return control->GetHostHwnd();
}

// The control's host as the outline's container.
BXWnd* HostWindowOf(BXReportCtrl* control)
{
    BXWnd* up = control;
    while (up->GetParent() != nullptr)
        up = up->GetParent();
    return up;
}
} // namespace

BXReportCtrlAccessible::BXReportCtrlAccessible(BXReportCtrl* control) : m_control(control) {}

HRESULT BXReportCtrlAccessible::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG BXReportCtrlAccessible::AddRef()
{
    return ULONG(::InterlockedIncrement(&m_references));
}

ULONG BXReportCtrlAccessible::Release()
{
    const LONG left = ::InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return ULONG(left);
}

HRESULT BXReportCtrlAccessible::GetTypeInfoCount(UINT* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT BXReportCtrlAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info != nullptr)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT BXReportCtrlAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT BXReportCtrlAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT BXReportCtrlAccessible::Resolve(const VARIANT& child, BXReportCtrl** control, BXReportCtrlItem** item) const
{
    *control = m_control.Get();
    *item = nullptr;
    if (*control == nullptr || HostOf(*control) == nullptr)
        return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal == CHILDID_SELF)
        return S_OK;
    *item = (*control)->GetItemByAccessibleChildId(child.lVal);
    return *item != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT BXReportCtrlAccessible::get_accParent(IDispatch** parent)
{
    if (parent == nullptr)
        return E_POINTER;
    *parent = nullptr;
    BXReportCtrl* control = m_control.Get();
    if (control == nullptr || HostOf(control) == nullptr)
        return CO_E_OBJNOTCONNECTED;
    return ::AccessibleObjectFromWindow(HostOf(control), DWORD(OBJID_CLIENT), __uuidof(IDispatch),
                                        reinterpret_cast<void**>(parent));
}

HRESULT BXReportCtrlAccessible::get_accChildCount(long* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    BXReportCtrl* control = m_control.Get();
    if (control == nullptr || HostOf(control) == nullptr)
        return CO_E_OBJNOTCONNECTED;
    *count = control->GetItemCount();
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accChild(VARIANT child, IDispatch** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    // Items are simple elements of this object.
    return item != nullptr ? S_FALSE : E_INVALIDARG;
}

HRESULT BXReportCtrlAccessible::get_accName(VARIANT child, BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    if (item != nullptr)
        return ReturnText(item->GetText(), name);
    return ReturnText(BXAccessibleTree::Describe(HostWindowOf(control), control).m_name, name);
}

HRESULT BXReportCtrlAccessible::get_accValue(VARIANT child, BSTR* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = nullptr;
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    if (item == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    // Outline items tell their level, as tree views do.
    BXString level;
    level.Format(u"%d", item->GetDepth() + 1);
    return ReturnText(level, value);
}

HRESULT BXReportCtrlAccessible::get_accDescription(VARIANT, BSTR* description)
{
    if (description == nullptr)
        return E_POINTER;
    *description = nullptr;
    return S_FALSE;
}

HRESULT BXReportCtrlAccessible::get_accRole(VARIANT child, VARIANT* role)
{
    if (role == nullptr)
        return E_POINTER;
    ::VariantInit(role);
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    SetChildId(role, item != nullptr ? ROLE_SYSTEM_OUTLINEITEM : ROLE_SYSTEM_OUTLINE);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accState(VARIANT child, VARIANT* state)
{
    if (state == nullptr)
        return E_POINTER;
    ::VariantInit(state);
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    if (item == nullptr) {
        SetChildId(state, long(BXAccessibleTree::Describe(HostWindowOf(control), control).m_states));
        return S_OK;
    }
    long states = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    if (item->IsSelected())
        states |= STATE_SYSTEM_SELECTED;
    if (control->HasFocus() && control->GetFocusedItem() == item)
        states |= STATE_SYSTEM_FOCUSED;
    if (!control->IsItemVisible(item))
        states |= STATE_SYSTEM_INVISIBLE;
    if (control->HasExpander(item))
        states |= item->IsExpanded() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    if (control->GetOptions().checkBoxes) {
        const uint8_t check = control->GetCheck(item);
        if (check == BXReportCtrlItem::kChecked)
            states |= STATE_SYSTEM_CHECKED;
        else if (check == BXReportCtrlItem::kPartlyChecked)
            states |= STATE_SYSTEM_MIXED;
        else if (check == BXReportCtrlItem::kFixed)
            states |= STATE_SYSTEM_READONLY;
    }
    if (!control->IsEnabled())
        states |= STATE_SYSTEM_UNAVAILABLE;
    SetChildId(state, states);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accHelp(VARIANT, BSTR* help)
{
    if (help == nullptr)
        return E_POINTER;
    *help = nullptr;
    return S_FALSE;
}

HRESULT BXReportCtrlAccessible::get_accHelpTopic(BSTR* file, VARIANT, long* topic)
{
    if (file != nullptr)
        *file = nullptr;
    if (topic != nullptr)
        *topic = 0;
    return S_FALSE;
}

HRESULT BXReportCtrlAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut)
{
    if (shortcut == nullptr)
        return E_POINTER;
    *shortcut = nullptr;
    return S_FALSE;
}

HRESULT BXReportCtrlAccessible::get_accFocus(VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    ::VariantInit(child);
    BXReportCtrl* control = m_control.Get();
    if (control == nullptr || HostOf(control) == nullptr)
        return CO_E_OBJNOTCONNECTED;
    if (!control->HasFocus())
        return S_FALSE;
    const int32_t id = control->GetAccessibleChildId(control->GetFocusedItem());
    SetChildId(child, id != 0 ? id : CHILDID_SELF);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accSelection(VARIANT* children)
{
    if (children == nullptr)
        return E_POINTER;
    ::VariantInit(children);
    BXReportCtrl* control = m_control.Get();
    if (control == nullptr || HostOf(control) == nullptr)
        return CO_E_OBJNOTCONNECTED;
    const std::vector<BXReportCtrlItem*> selected = control->GetSelectedItems();
    if (selected.empty())
        return S_FALSE;
    // One selected item is the case the wizard has; several answer the first.
    SetChildId(children, control->GetAccessibleChildId(selected.front()));
    return S_OK;
}

HRESULT BXReportCtrlAccessible::get_accDefaultAction(VARIANT child, BSTR* action)
{
    if (action == nullptr)
        return E_POINTER;
    *action = nullptr;
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    if (item == nullptr || !control->GetOptions().checkBoxes)
        return S_FALSE;
    const uint8_t check = control->GetCheck(item);
    if (check == BXReportCtrlItem::kFixed)
        return S_FALSE;
    return ReturnText(BXString(check == BXReportCtrlItem::kChecked ? u"Uncheck" : u"Check"), action);
}

HRESULT BXReportCtrlAccessible::accSelect(long flags, VARIANT child)
{
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    if (item == nullptr)
        return E_INVALIDARG;
    if ((flags & SELFLAG_TAKEFOCUS) != 0)
        control->SetFocus();
    if ((flags & SELFLAG_TAKESELECTION) != 0)
        control->Select(item, true, true);
    else if ((flags & SELFLAG_TAKEFOCUS) != 0)
        control->SetFocusedItem(item);
    if ((flags & SELFLAG_ADDSELECTION) != 0)
        control->SetItemSelected(item, true);
    if ((flags & SELFLAG_REMOVESELECTION) != 0)
        control->SetItemSelected(item, false);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr)
        return E_POINTER;
    *left = *top = *width = *height = 0;
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    RECT rect = control->GetRect();
    if (item != nullptr) {
        control->HitTestItem(POINT{-1, -1}); // places the rows
        const BXRect& row = item->GetRowRect();
        if (row.bottom <= row.top)
            return S_FALSE;
        rect = RECT{row.left, row.top, row.right, row.bottom};
    }
    POINT origin{rect.left, rect.top};
    ::ClientToScreen(HostOf(control), &origin);
    *left = origin.x;
    *top = origin.y;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT BXReportCtrlAccessible::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    if (end == nullptr)
        return E_POINTER;
    ::VariantInit(end);
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(start, &control, &item);
    if (FAILED(found))
        return found;
    const long count = control->GetItemCount();
    long target = 0;
    if (item == nullptr) {
        if (direction == NAVDIR_FIRSTCHILD)
            target = count > 0 ? 1 : 0;
        else if (direction == NAVDIR_LASTCHILD)
            target = count;
        else
            return DISP_E_MEMBERNOTFOUND;
    } else {
        const long id = control->GetAccessibleChildId(item);
        if (direction == NAVDIR_NEXT || direction == NAVDIR_DOWN)
            target = id < count ? id + 1 : 0;
        else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_UP)
            target = id - 1;
        else
            return DISP_E_MEMBERNOTFOUND;
    }
    if (target <= 0)
        return S_FALSE;
    SetChildId(end, target);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::accHitTest(long x, long y, VARIANT* child)
{
    if (child == nullptr)
        return E_POINTER;
    ::VariantInit(child);
    BXReportCtrl* control = m_control.Get();
    if (control == nullptr || HostOf(control) == nullptr)
        return CO_E_OBJNOTCONNECTED;
    POINT point{x, y};
    ::ScreenToClient(HostOf(control), &point);
    const RECT rect = control->GetRect();
    if (!::PtInRect(&rect, point))
        return S_FALSE;
    const int32_t id = control->GetAccessibleChildId(control->HitTestItem(point).item);
    SetChildId(child, id != 0 ? id : CHILDID_SELF);
    return S_OK;
}

HRESULT BXReportCtrlAccessible::accDoDefaultAction(VARIANT child)
{
    BXReportCtrl* control;
    BXReportCtrlItem* item;
    const HRESULT found = Resolve(child, &control, &item);
    if (FAILED(found))
        return found;
    if (item == nullptr || !control->GetOptions().checkBoxes || !control->IsEnabled())
        return DISP_E_MEMBERNOTFOUND;
    // Toggling only changes state and repaints later, so it runs at once.
    return control->ToggleCheck(item) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT BXReportCtrlAccessible::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT BXReportCtrlAccessible::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}
