/*
 * Implements the report control's input, scrolling and accessibility links on top of its drawing
 * and layout bases. A mouse press is sorted in OnMouseDown into an expander toggle, a check toggle
 * or a captured press that becomes OnClickItem when released over the same item; keys map to
 * BXReportKey and go to BXReportCtrlKeys, and characters feed the type-ahead, which a timer ends.
 * Before hit tests and key handling, PrepareRows applies pending changes, clamps the scroll
 * position, updates the scrollbar and places the rows. Accessible child ids are depth-first
 * positions recomputed on each call, and item events go out through NotifyWinEvent under the
 * control's own object id.
 */
#include "BXReportCtrl.h"

#include "BXAccessibleInfo.h"
#include "BXReportCtrlAccessible.h"
#include "BXSkinAccess.h"

#include <oleacc.h>

#include <algorithm>
#include <vector>

namespace {
bool KeyHeld(int key)
{
    // GetKeyState sets the high bit, making the result negative, while the key is down as of the
    // current message.
    return ::GetKeyState(key) < 0;
}

// Object ids of the outlines' own objects: positive and distinct within the process.
long NextAccessibleObjectId()
{
    // One counter shared by every control; each call returns one more than the last.
    static long next = 0x4200;
    return ++next;
}

// The texts from the top-level item down to item, to find it again after a refill.
std::vector<BXString> TextPath(const BXReportCtrlItem* item, const BXReportCtrlItem* root)
{
    // Each ancestor's text goes to the front, so the path reads from the top level down: item "B"
    // under top-level "A" gives {"A", "B"}. The root is left out and a null item gives an empty
    // path.
    std::vector<BXString> path;
    for (; item != nullptr && item != root; item = item->GetParent())
        path.insert(path.begin(), item->GetText());
    return path;
}

BXReportCtrlItem* FindByPath(BXReportCtrlItem* root, const std::vector<BXString>& path)
{
    // Descends one level per text, taking the first child whose text matches, so among siblings
    // with equal texts the first wins; a step without a match, or an empty path, gives null.
    BXReportCtrlItem* item = root;
    for (const BXString& text : path) {
        BXReportCtrlItem* child = item->GetFirstChild();
        while (child != nullptr && !(child->GetText() == text))
            child = child->GetNext();
        if (child == nullptr)
            return nullptr;
        item = child;
    }
    return item == root ? nullptr : item;
}
} // namespace

BXReportCtrl::BXReportCtrl() : m_accessibleObjectId(NextAccessibleObjectId()) {}

BXReportCtrl::~BXReportCtrl() = default;

void BXReportCtrl::Refill()
{
    // Expansion, focus and scroll are saved as text paths before ClearItems deletes the items,
    // since the old item pointers cannot be used after the refill.
    std::vector<std::vector<BXString>> expanded;
    for (BXReportCtrlItem* item = GetFirstItem(); item != nullptr; item = item->GetNextInTree(GetRoot())) {
        if (item->IsExpanded())
            expanded.push_back(TextPath(item, GetRoot()));
    }
    const std::vector<BXString> focused = TextPath(GetFocusedItem(), GetRoot());
    const int32_t scroll = GetScrollPos();
    ClearItems();
    FillItems();
    // Paths were collected depth first, so a parent is expanded again before its children.
    for (const std::vector<BXString>& path : expanded)
        SetExpanded(FindByPath(GetRoot(), path), kExpand, false);
    if (BXReportCtrlItem* item = FindByPath(GetRoot(), focused))
        SetFocusedItem(item);
    // Restored last, after the branches are expanded again, so the position is applied to the
    // refilled content.
    SetScrollPos(scroll);
}

void BXReportCtrl::ClearItems()
{
    // m_pressed would otherwise point at a deleted item; the type-ahead is stopped and its timer
    // killed along with it.
    m_pressed = nullptr;
    m_typeAhead.Stop();
    KillTimer(BXReportCtrlTypeAhead::kTimerId);
    DeleteAllItems();
}

void BXReportCtrl::OnClickItem(BXReportCtrlItem* item, POINT point)
{
    (void)point;
    if (item == nullptr)
        return;
    // A click on a selected item toggles its expansion; with Shift the selection runs to the item;
    // otherwise a plain click selects only the item and Ctrl-click changes its selection alone.
    if (item->IsSelected()) {
        SetExpanded(item, kToggle, true);
        return;
    }
    const bool ctrl = KeyHeld(VK_CONTROL);
    if (KeyHeld(VK_SHIFT)) {
        SelectRange(item, true);
        return;
    }
    const std::vector<BXReportCtrlItem*> selected = GetSelectedItems();
    if (!ctrl || (selected.size() == 1 && selected.front() == item)) {
        Select(item, true, true);
        return;
    }
    SetItemSelected(item, !item->IsSelected());
}

void BXReportCtrl::OnActivateItem(BXReportCtrlItem* item, POINT point, bool fromKeyboard)
{
    (void)point;
    (void)fromKeyboard;
    // The item travels as the first event argument, cast to intptr_t.
    Fire(kActivateEvent, reinterpret_cast<intptr_t>(item), 0);
}

BXReportCtrl::Hit BXReportCtrl::HitTestItem(POINT point)
{
    // Rows are placed first so the test runs against the current geometry.
    PrepareRows();
    return HitTestRow(point.x, point.y);
}

void BXReportCtrl::UpdateRowHeight()
{
    // Line height plus 4 scaled pixels, never below the scaled kMinRowHeight: a 16-pixel line at
    // 100% gives 20 unless the minimum is larger.
    SetRowHeight(std::max(BXGetLineHeight(IBXSkin::kFontNormal) + BXScale(4), BXScale(kMinRowHeight)));
}

void BXReportCtrl::OnCreate()
{
    BXReportCtrlDraw::OnCreate();
    // A second OnCreate keeps the bar made by the first; a new bar starts hidden and
    // UpdateScrollbar shows it only when needed.
    if (m_scrollbar.Get() != nullptr)
        return;
    m_scrollbar = CreateChild<BXScrollbar>(true);
    m_scrollbar->SetOwnerCallback(this);
    m_scrollbar->Show(false);
    UpdateScrollbar();
}

void BXReportCtrl::Layout(const RECT& rect)
{
    // The whole rectangle is kept so UpdateScrollbar can split it between the rows' view and the
    // bar.
    m_area = rect;
    UpdateRowHeight();
    UpdateScrollbar();
}

void BXReportCtrl::UpdateScrollbar()
{
    const int32_t height = m_area.bottom - m_area.top;
    BXScrollbar* bar = m_scrollbar.Get();
    // For example, with an area 200 high and content 260 high the bar is needed and the view loses
    // the bar's thickness on the right; std::max keeps the right edge from passing the left.
    const bool needed = bar != nullptr && GetContentHeight() > height;
    RECT view = m_area;
    if (needed)
        view.right = std::max<LONG>(view.left, view.right - BXScrollbar::GetThickness(true));
    const BXRect current = GetViewRect();
    // SetViewRect is only called when the rectangle actually differs.
    if (current.left != view.left || current.top != view.top || current.right != view.right ||
        current.bottom != view.bottom)
        SetViewRect(BXToRect(view));
    if (bar == nullptr)
        return;
    // The bar fills the strip right of the view; without the bar view.right equals the area's
    // right, so the strip is empty and the bar is hidden.
    const RECT place{view.right, m_area.top, m_area.right, m_area.bottom};
    const RECT placed = bar->GetRect();
    if (needed != bar->IsVisible() || !::EqualRect(&place, &placed))
        bar->SetWindowPos(place, needed ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    // Total is the content height, the page is the view height, and the position mirrors the
    // control's own; the line step is one row.
    if (bar->GetTotal() != GetContentHeight() || bar->GetPage() != height || bar->GetPos() != GetScrollPos())
        bar->SetScrollInfo(GetContentHeight(), height, GetScrollPos());
    bar->SetLineStep(GetRowHeight());
}

void BXReportCtrl::OnScrollbarPosChanged(BXScrollbar* scrollbar, int32_t pos)
{
    (void)scrollbar;
    SetScrollPos(pos);
}

SIZE BXReportCtrl::GetPreferredSize(int32_t width)
{
    (void)width;
    // The row height is refreshed first, as the minimum below is derived from it: with 20-pixel
    // rows and shorter content, 4 rows give 80. Width -1 leaves the width to the caller.
    UpdateRowHeight();
    // Room for a few rows even while the branches are collapsed.
    return SIZE{-1, std::max(GetContentHeight(), kPreferredRows * GetRowHeight())};
}

void BXReportCtrl::PrepareRows()
{
    // Pending changes first, because they can alter the content height that the clamp and the
    // scrollbar depend on.
    HandlePendingChanges();
    // Expansion may have shortened the content below the scroll position.
    SetScrollPos(GetScrollPos());
    UpdateScrollbar();
    PlaceRows();
}

void BXReportCtrl::OnMouseDown(POINT point)
{
    // Reset first so a press away from any item leaves nothing pressed.
    m_pressed = nullptr;
    m_pressIsClick = false;
    const Hit hit = HitTestItem(point);
    if (hit.item == nullptr)
        return;
    m_pressed = hit.item;
    // The expander and the check picture act at once on the press, without capture; only other
    // parts capture the mouse and wait for the release.
    switch (hit.part) {
    case RowPart::Expander:
        SetExpanded(hit.item, kToggle, false);
        return;
    case RowPart::Check:
        ToggleCheck(hit.item);
        return;
    default:
        m_pressIsClick = true;
        HostSetCapture(this);
        return;
    }
}

void BXReportCtrl::OnMouseUp(POINT point)
{
    // Capture is released on every release, even when no click is pending.
    HostReleaseCapture(this);
    if (!m_pressIsClick || m_pressed == nullptr)
        return;
    m_pressIsClick = false;
    const Hit hit = HitTestItem(point);
    // A click needs the release over the pressed item, and not over its expander.
    if (hit.item == m_pressed && hit.part != RowPart::Expander)
        OnClickItem(hit.item, point);
}

void BXReportCtrl::OnDoubleClick(POINT point)
{
    const Hit hit = HitTestItem(point);
    // A quick second press on the expander or the check picture counts as a press of its own.
    if (hit.part == RowPart::Expander || hit.part == RowPart::Check) {
        OnMouseDown(point);
        return;
    }
    // m_pressIsClick is cleared so the release after the double click does not also click the
    // item.
    m_pressed = hit.item;
    m_pressIsClick = false;
    if (hit.item != nullptr)
        OnActivateItem(hit.item, point, false);
}

bool BXReportCtrl::OnMouseWheel(int32_t delta)
{
    // Three rows per notch: delta 120 (a notch up) gives -3 rows; integer division drops parts of
    // a notch, so delta 60 gives 0.
    const int32_t rows = -delta / WHEEL_DELTA * 3;
    return SetScrollPos(GetScrollPos() + rows * GetRowHeight());
}

bool BXReportCtrl::HandleEnter()
{
    BXReportCtrlItem* item = GetFocusedItem();
    if (item == nullptr)
        return false;
    PrepareRows();
    const BXRect text = GetRowParts(item).text;
    // A point just inside the left of the item's text, at its middle height, since activation
    // takes a point even from the keyboard.
    OnActivateItem(item, POINT{text.left + 1, (text.top + text.bottom) / 2}, true);
    return true;
}

bool BXReportCtrl::OnKeyDown(UINT virtualKey)
{
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    BXReportKey key;
    switch (virtualKey) {
    case VK_RETURN:
        return HandleEnter();
    case VK_SPACE:
        // Without check boxes a running type-ahead takes the space as a character.
        if (!GetOptions().checkBoxes && m_typeAhead.IsRunning())
            return false;
        key = BXReportKey::Space;
        break;
    case VK_UP:
        key = BXReportKey::Up;
        break;
    case VK_DOWN:
        key = BXReportKey::Down;
        break;
    case VK_PRIOR:
        key = BXReportKey::PageUp;
        break;
    case VK_NEXT:
        key = BXReportKey::PageDown;
        break;
    case VK_HOME:
        key = BXReportKey::Home;
        break;
    case VK_END:
        key = BXReportKey::End;
        break;
    case VK_LEFT:
        key = BXReportKey::Left;
        break;
    case VK_RIGHT:
        key = BXReportKey::Right;
        break;
    default:
        return false;
    }
    // Rows are placed first so the page size and positions the key works with are current; every
    // mapped key counts as handled.
    PrepareRows();
    BXReportCtrlKeys::HandleKey(*this, key, ctrl, shift, GetPageRows());
    return true;
}

bool BXReportCtrl::OnChar(UINT character)
{
    // Control characters, DEL and Ctrl combinations are not typed.
    if (character < 0x20 || character == 0x7F || KeyHeld(VK_CONTROL))
        return false;
    // The space was already taken by OnKeyDown as the Space key, so it is consumed without being
    // typed.
    if (character == u' ' && (GetOptions().checkBoxes || !m_typeAhead.IsRunning()))
        return true;
    m_typeAhead.Type(*this, BXChar(character));
    // Each character restarts the timer; OnTimer kills it once Tick reports true.
    SetTimer(BXReportCtrlTypeAhead::kTimerId, BXReportCtrlTypeAhead::kTickMs);
    return true;
}

void BXReportCtrl::OnTimer(uint32_t timerId)
{
    if (timerId == BXReportCtrlTypeAhead::kTimerId && m_typeAhead.Tick())
        KillTimer(BXReportCtrlTypeAhead::kTimerId);
}

void BXReportCtrl::OnSetFocus()
{
    // Without a focused item the keys would have nothing to move from.
    EnsureFocusedItem();
    Invalidate();
    // The host leaves the focus event to the outline: its focused row, or the outline itself when empty.
    if (BXReportCtrlItem* item = GetFocusedItem())
        OnItemEvent(item, ItemEvent::Focused);
    else if (HWND hwnd = GetHostHwnd())
        ::NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, m_accessibleObjectId, CHILDID_SELF);
}

void BXReportCtrl::OnKillFocus()
{
    Invalidate();
}

void BXReportCtrl::OnPendingChanges()
{
    Invalidate();
}

bool BXReportCtrl::IsCtrlHeld() const
{
    return KeyHeld(VK_CONTROL);
}

int32_t BXReportCtrl::ScaleLength(int32_t length) const
{
    return BXScale(length);
}

void BXReportCtrl::OnItemEvent(BXReportCtrlItem* item, ItemEvent event)
{
    HWND hwnd = GetHostHwnd();
    if (hwnd == nullptr)
        return;
    // CHILDID_SELF stands for the outline itself when there is no item.
    const LONG child = item != nullptr ? GetAccessibleChildId(item) : CHILDID_SELF;
    switch (event) {
    case ItemEvent::Focused:
        // Focus is reported only while the control has focus and the item is a real child.
        if (HasFocus() && child != CHILDID_SELF)
            ::NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd, m_accessibleObjectId, child);
        break;
    case ItemEvent::SelectionChanged:
        ::NotifyWinEvent(item != nullptr && item->IsSelected() ? EVENT_OBJECT_SELECTIONADD
                                                               : EVENT_OBJECT_SELECTIONREMOVE,
                         hwnd, m_accessibleObjectId, child);
        break;
    case ItemEvent::StateChanged:
        ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd, m_accessibleObjectId, child);
        break;
    case ItemEvent::TreeChanged:
        ::NotifyWinEvent(EVENT_OBJECT_REORDER, hwnd, m_accessibleObjectId, CHILDID_SELF);
        break;
    }
}

void BXReportCtrl::GetAccessibleInfo(BXAccessibleInfo& info) const
{
    BXReportCtrlDraw::GetAccessibleInfo(info);
    info.m_role = ROLE_SYSTEM_OUTLINE;
}

IAccessible* BXReportCtrl::CreateAccessibleObject()
{
    return new BXReportCtrlAccessible(this);
}

int32_t BXReportCtrl::GetAccessibleChildId(const BXReportCtrlItem* item) const
{
    // Counts from 1 along the depth-first walk; the cost grows with the item count. 0, the same
    // value as CHILDID_SELF, means the item was not found.
    int32_t id = 1;
    for (const BXReportCtrlItem* other = GetFirstItem(); other != nullptr;
         other = other->GetNextInTree(GetRoot()), ++id) {
        if (other == item)
            return id;
    }
    return 0;
}

BXReportCtrlItem* BXReportCtrl::GetItemByAccessibleChildId(int32_t childId) const
{
    int32_t id = 1;
    // The inverse walk: ids below 1 or beyond the last item give null.
    for (BXReportCtrlItem* item = GetFirstItem(); item != nullptr; item = item->GetNextInTree(GetRoot()), ++id) {
        if (id == childId)
            return item;
    }
    return nullptr;
}
