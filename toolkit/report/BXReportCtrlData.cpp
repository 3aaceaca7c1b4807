/*
 * Keeps the item tree of a report control below m_root, together with check states, expansion,
 * selection, the focused item and the range anchor. When the groupChecks option is on, an item
 * with children is a group: its state is derived from its children, either lazily when
 * m_groupChecksStale is set or when pending changes are handled. Each change ORs a flag into
 * m_pending. Only the step from no flags to some calls OnPendingChanges, and HandlePendingChanges
 * takes the batch and clears it. Sorting hands m_sorting to BXQSort, which calls back Compare and
 * Swap by index, and then rewrites the parent's owning list in the new order.
 */
#include "BXReportCtrlData.h"

#include "IBXTools.h"

#include <algorithm>

namespace {
// One common state of several reports, or "mixed" once two differ.
struct CCheckAccumulator {
    bool reported = false;
    bool mixed = false;
    uint8_t state = BXReportCtrlItem::kUnchecked;

    void Report(uint8_t childState)
    {
        if (!reported) {
            reported = true;
            state = childState;
        } else if (childState != state) {
            mixed = true;
        }
    }
};
} // namespace

BXReportCtrlData::BXReportCtrlData() = default;

BXReportCtrlData::~BXReportCtrlData() = default;

void BXReportCtrlData::SetOptions(const Options& options)
{
    m_options = options;
    m_groupChecksStale = true;
    AddPendingChanges(kTreeChanged | kChecksChanged);
}

std::unique_ptr<BXTreeReportCtrlItem> BXReportCtrlData::CreateItem()
{
    return std::make_unique<BXTreeReportCtrlItem>();
}

bool BXReportCtrlData::IsInTree(const BXReportCtrlItem* item) const
{
    // Climbs to the topmost ancestor. The item counts as in the tree only if that ancestor is
    // m_root, so m_root itself is in the tree and null is not.
    const BXReportCtrlItem* up = item;
    while (up != nullptr && up->GetParent() != nullptr)
        up = up->GetParent();
    return up == &m_root;
}

BXReportCtrlItem* BXReportCtrlData::InsertItem(std::unique_ptr<BXReportCtrlItem> item, BXReportCtrlItem* parent,
                                               int32_t position)
{
    if (parent == nullptr)
        parent = &m_root;
    // Rejects a null item, one that already has a parent, a parent that takes no children, and a
    // parent outside this tree.
    if (!item || item->GetParent() != nullptr || !parent->CanHaveChildren() || !IsInTree(parent))
        return nullptr;
    BXReportCtrlItem* before = nullptr;
    if (position == kFirst) {
        before = parent->GetFirstChild();
    } else if (position == kSorted) {
        for (BXReportCtrlItem* child = parent->GetFirstChild(); child != nullptr; child = child->GetNext()) {
            if (CompareItemTexts(child->GetText(), item->GetText()) > 0) {
                before = child;
                break;
            }
        }
    }
    BXReportCtrlItem* inserted = parent->AdoptChild(std::move(item), before);
    // An item that arrives already checked can change the state of its ancestor groups.
    if (inserted->m_checkState != BXReportCtrlItem::kUnchecked)
        m_groupChecksStale = true;
    AddPendingChanges(kTreeChanged | kChecksChanged);
    OnItemEvent(inserted, ItemEvent::TreeChanged);
    return inserted;
}

BXReportCtrlItem* BXReportCtrlData::AddItem(const BXString& text, BXReportCtrlItem* parent, int32_t position)
{
    std::unique_ptr<BXTreeReportCtrlItem> item = CreateItem();
    if (!item)
        return nullptr;
    item->SetText(text);
    return InsertItem(std::move(item), parent, position);
}

void BXReportCtrlData::DeleteAllItems()
{
    // Focus and anchor are cleared before the children are freed, so neither is left pointing at a
    // deleted item.
    m_focused = nullptr;
    m_anchor = nullptr;
    m_root.ClearChildren();
    // With no items there is no group state left to compute.
    m_groupChecksStale = false;
    AddPendingChanges(kTreeChanged | kSelectionChanged);
    OnItemEvent(nullptr, ItemEvent::TreeChanged);
}

int32_t BXReportCtrlData::GetItemCount() const
{
    int32_t count = 0;
    for (const BXReportCtrlItem* item = m_root.GetFirstChild(); item != nullptr; item = item->GetNextInTree(&m_root))
        ++count;
    return count;
}

bool BXReportCtrlData::IsGroup(const BXReportCtrlItem* item) const
{
    // A group needs both the groupChecks option and children; a childless item keeps its own state
    // even with the option on.
    return item != nullptr && m_options.groupChecks && item->HasChildren();
}

void BXReportCtrlData::SetOwnState(BXReportCtrlItem* item, uint8_t state)
{
    if (item->m_checkState == state)
        return;
    // Only the low two bits are stored.
    item->m_checkState = uint8_t(state & 3);
    m_groupChecksStale = true;
    OnItemEvent(item, ItemEvent::StateChanged);
}

bool BXReportCtrlData::SetCheck(BXReportCtrlItem* item, uint8_t state)
{
    // Accepts states up to kFixed; the root and items outside the tree are refused.
    if (item == nullptr || state > BXReportCtrlItem::kFixed || !IsInTree(item) || item == &m_root)
        return false;
    if (IsGroup(item) && item->HasChildren()) {
        // A group is not set directly: each direct child is set, and child groups recurse further.
        // The group's own state follows on the next recomputation. Returns true even when nothing
        // changed.
        for (BXReportCtrlItem* child = item->GetFirstChild(); child != nullptr; child = child->GetNext())
            SetCheck(child, state);
    } else {
        SetOwnState(item, state);
    }
    return true;
}

uint8_t BXReportCtrlData::GetCheck(BXReportCtrlItem* item, bool* isGroup)
{
    // isGroup is written before the null check, so a null item reports false there.
    if (isGroup != nullptr)
        *isGroup = IsGroup(item);
    if (item == nullptr)
        return BXReportCtrlItem::kUnchecked;
    // A toggle reads this state: a group must not answer what it was before the last check changes.
    if (m_groupChecksStale)
        UpdateGroupChecks();
    return item->m_checkState;
}

bool BXReportCtrlData::CheckItem(BXReportCtrlItem* item, uint8_t state)
{
    if (!SetCheck(item, state))
        return false;
    AddPendingChanges(kChecksChanged);
    // With selectOnCheck and Ctrl not held, the checked item is added to the selection without
    // clearing others and without scrolling.
    if (m_options.selectOnCheck && !IsCtrlHeld())
        Select(item, true, false);
    return true;
}

bool BXReportCtrlData::ToggleCheck(BXReportCtrlItem* item)
{
    if (item == nullptr || !IsInTree(item) || item == &m_root)
        return false;
    // Fixed items refuse toggling. Checked becomes unchecked; unchecked and partly checked both
    // become checked, so a partly checked group checks all its children.
    switch (GetCheck(item)) {
    case BXReportCtrlItem::kFixed:
        return false;
    case BXReportCtrlItem::kChecked:
        return CheckItem(item, BXReportCtrlItem::kUnchecked);
    default:
        return CheckItem(item, BXReportCtrlItem::kChecked);
    }
}

void BXReportCtrlData::CheckAll(uint8_t state)
{
    // A group also sets its children, so children are set more than once; SetOwnState's early
    // return makes the repeats do nothing. With selectOnCheck, each item is also selected.
    for (BXReportCtrlItem* item = m_root.GetFirstChild(); item != nullptr; item = item->GetNextInTree(&m_root))
        CheckItem(item, state);
}

uint8_t BXReportCtrlData::UpdateGroupChecksBelow(BXReportCtrlItem* item)
{
    CCheckAccumulator children;
    // Children are updated first, so a group sees the fresh states of its child groups.
    for (BXReportCtrlItem* child = item->GetFirstChild(); child != nullptr; child = child->GetNext())
        children.Report(UpdateGroupChecksBelow(child));
    // The root and non-groups keep their own state and only pass it upward.
    if (item != &m_root && IsGroup(item)) {
        uint8_t state = BXReportCtrlItem::kUnchecked;
        // Example: children Checked and Fixed differ, giving kPartlyChecked; Fixed and Fixed give
        // Fixed.
        if (children.mixed)
            state = BXReportCtrlItem::kPartlyChecked;
        else if (children.reported)
            state = children.state;
        if (item->m_checkState != state) {
            item->m_checkState = state;
            OnItemEvent(item, ItemEvent::StateChanged);
        }
    }
    return item->m_checkState;
}

void BXReportCtrlData::UpdateGroupChecks()
{
    // Cleared before the walk, so a GetCheck reached from an item event during the update does not
    // start a second update.
    m_groupChecksStale = false;
    UpdateGroupChecksBelow(&m_root);
}

bool BXReportCtrlData::SetExpanded(BXReportCtrlItem* item, int32_t how, bool scrollIntoView)
{
    if (item == nullptr || item == &m_root || !IsInTree(item))
        return false;
    // kToggle flips, kCollapse collapses, and any other value expands. An unchanged state returns
    // false with no events.
    const bool expand = how == kToggle ? !item->m_expanded : how != kCollapse;
    if (expand == item->m_expanded)
        return false;
    item->m_expanded = expand;
    // The focus must stay on a visible row: a collapsed branch gives it to its head.
    if (!expand && m_focused != nullptr && m_focused != item && !IsItemVisible(m_focused)) {
        // Only a hidden focus below this item moves to it; a focus hidden under some other
        // collapsed branch stays where it is.
        for (BXReportCtrlItem* up = m_focused->GetParent(); up != nullptr; up = up->GetParent()) {
            if (up == item) {
                SetFocusedItem(item);
                break;
            }
        }
    }
    AddPendingChanges(kExpansionChanged);
    OnItemEvent(item, ItemEvent::StateChanged);
    if (scrollIntoView)
        ScrollIntoView(item);
    return true;
}

bool BXReportCtrlData::SetItemSelected(BXReportCtrlItem* item, bool selected)
{
    if (item == nullptr || item == &m_root || !IsInTree(item))
        return false;
    // Already in that state: reports success without events or pending flags.
    if (item->m_selected == selected)
        return true;
    item->m_selected = selected;
    AddPendingChanges(kSelectionChanged);
    OnItemEvent(item, ItemEvent::SelectionChanged);
    return true;
}

void BXReportCtrlData::ClearSelection()
{
    for (BXReportCtrlItem* item = m_root.GetFirstChild(); item != nullptr; item = item->GetNextInTree(&m_root))
        SetItemSelected(item, false);
}

bool BXReportCtrlData::SetFocusedItem(BXReportCtrlItem* item, bool keepAnchor)
{
    if (item == nullptr || item == &m_root || !IsInTree(item))
        return false;
    // The anchor moves with the focus unless the caller keeps an existing one; SelectRange
    // measures from it.
    if (!keepAnchor || m_anchor == nullptr)
        m_anchor = item;
    if (m_focused != item) {
        m_focused = item;
        AddPendingChanges(kSelectionChanged);
        OnItemEvent(item, ItemEvent::Focused);
    }
    return true;
}

bool BXReportCtrlData::Select(BXReportCtrlItem* item, bool exclusively, bool scrollIntoView)
{
    if (item == nullptr || item == &m_root || !IsInTree(item))
        return false;
    if (exclusively) {
        // Every other item is deselected first, hidden ones too.
        for (BXReportCtrlItem* other = m_root.GetFirstChild(); other != nullptr;
             other = other->GetNextInTree(&m_root)) {
            if (other != item)
                SetItemSelected(other, false);
        }
    }
    SetFocusedItem(item);
    SetItemSelected(item, true);
    if (scrollIntoView)
        ScrollIntoView(item);
    return true;
}

bool BXReportCtrlData::SelectRange(BXReportCtrlItem* item, bool scrollIntoView)
{
    if (item == nullptr || item == &m_root || !IsInTree(item))
        return false;
    // Falls back to the item itself when there is no anchor or the anchor is hidden under a
    // collapsed branch.
    BXReportCtrlItem* anchor = m_anchor != nullptr && IsItemVisible(m_anchor) ? m_anchor : item;
    const std::vector<BXReportCtrlItem*> rows = GetVisibleItems();
    const auto from = std::find(rows.begin(), rows.end(), anchor);
    const auto to = std::find(rows.begin(), rows.end(), item);
    // A hidden target returns false before anything is deselected.
    if (from == rows.end() || to == rows.end())
        return false;
    // Example: visible rows A B C D with anchor D and item B select B, C and D, whichever end
    // comes first.
    const auto [low, high] = std::minmax(from, to);
    for (BXReportCtrlItem* other = m_root.GetFirstChild(); other != nullptr; other = other->GetNextInTree(&m_root))
        SetItemSelected(other, false);
    for (auto row = low; row <= high; ++row)
        SetItemSelected(*row, true);
    SetFocusedItem(item, true);
    // Set again because SetFocusedItem keeps a hidden m_anchor; the fallback chosen above replaces
    // it.
    m_anchor = anchor;
    if (scrollIntoView)
        ScrollIntoView(item);
    return true;
}

std::vector<BXReportCtrlItem*> BXReportCtrlData::GetSelectedItems() const
{
    std::vector<BXReportCtrlItem*> selected;
    // Returned in tree order, not in the order of selection.
    for (BXReportCtrlItem* item = m_root.GetFirstChild(); item != nullptr; item = item->GetNextInTree(&m_root)) {
        if (item->IsSelected())
            selected.push_back(item);
    }
    return selected;
}

BXReportCtrlItem* BXReportCtrlData::EnsureFocusedItem()
{
    if (m_focused == nullptr && GetFirstItem() != nullptr)
        SetFocusedItem(GetFirstItem());
    return m_focused;
}

bool BXReportCtrlData::IsItemVisible(const BXReportCtrlItem* item) const
{
    if (item == nullptr || item == &m_root || !IsInTree(item))
        return false;
    // Only ancestors matter: top-level items are always visible, whatever their own expansion.
    for (const BXReportCtrlItem* up = item->GetParent(); up != &m_root; up = up->GetParent()) {
        if (!up->IsExpanded())
            return false;
    }
    return true;
}

BXReportCtrlItem* BXReportCtrlData::GetNextVisible(const BXReportCtrlItem* item) const
{
    if (item == nullptr)
        return nullptr;
    if (item->IsExpanded() && item->HasChildren())
        return item->GetFirstChild();
    // Otherwise takes the nearest next sibling of the item or of an ancestor. Example: after A2,
    // the last child of expanded A, comes A's sibling B; the walk stops at the root.
    for (const BXReportCtrlItem* up = item; up != nullptr && up != &m_root; up = up->GetParent()) {
        if (up->GetNext() != nullptr)
            return up->GetNext();
    }
    return nullptr;
}

BXReportCtrlItem* BXReportCtrlData::GetPreviousVisible(const BXReportCtrlItem* item) const
{
    if (item == nullptr || item == &m_root)
        return nullptr;
    BXReportCtrlItem* previous = item->GetPrevious();
    // Without a previous sibling, the parent comes before; top-level items have none.
    if (previous == nullptr)
        return item->GetParent() == &m_root ? nullptr : item->GetParent();
    // Descends to the deepest last row of an expanded previous sibling.
    while (previous->IsExpanded() && previous->HasChildren())
        previous = previous->GetLastChild();
    return previous;
}

BXReportCtrlItem* BXReportCtrlData::GetLastVisible() const
{
    BXReportCtrlItem* last = m_root.GetLastChild();
    // The last row is the deepest last child along a chain of expanded items.
    while (last != nullptr && last->IsExpanded() && last->HasChildren())
        last = last->GetLastChild();
    return last;
}

std::vector<BXReportCtrlItem*> BXReportCtrlData::GetVisibleItems() const
{
    std::vector<BXReportCtrlItem*> rows;
    for (BXReportCtrlItem* item = GetFirstItem(); item != nullptr; item = GetNextVisible(item))
        rows.push_back(item);
    return rows;
}

void BXReportCtrlData::RevealItem(BXReportCtrlItem* item)
{
    if (item == nullptr || !IsInTree(item))
        return;
    // Expands the ancestors from the nearest upward, without scrolling; each newly expanded
    // ancestor emits its own event.
    for (BXReportCtrlItem* up = item->GetParent(); up != nullptr && up != &m_root; up = up->GetParent())
        SetExpanded(up, kExpand, false);
}

void BXReportCtrlData::AddPendingChanges(uint32_t flags)
{
    // Only the first flag of a batch notifies, so many changes before HandlePendingChanges give
    // one call. Zero flags never notify.
    const bool first = m_pending == 0 && flags != 0;
    m_pending |= flags;
    if (first)
        OnPendingChanges();
}

uint32_t BXReportCtrlData::HandlePendingChanges()
{
    const uint32_t handled = m_pending;
    // Cleared before the group update, so changes added while updating start a new batch.
    m_pending = 0;
    // Recomputes when states are stale, or when the checkBoxes option is on and this batch changed
    // checks.
    if (m_groupChecksStale || (m_options.checkBoxes && (handled & kChecksChanged) != 0))
        UpdateGroupChecks();
    return handled;
}

int32_t BXReportCtrlData::CompareItemTexts(const BXString& a, const BXString& b) const
{
    // Uses the tools text service when it is available, otherwise a case-insensitive comparison.
    if (IBXTextTools* text = BXGetToolsService(&IBXToolsDLL::GetText))
        return text->CompareText(a.GetString(), b.GetString(), 0);
    return a.CompareNoCase(b);
}

void BXReportCtrlData::SortChildren(BXReportCtrlItem* parent)
{
    if (parent == nullptr)
        parent = &m_root;
    // Fewer than two children need no sorting.
    if (parent->GetChildCount() < 2 || !IsInTree(parent))
        return;
    m_sorting.clear();
    for (BXReportCtrlItem* child = parent->GetFirstChild(); child != nullptr; child = child->GetNext())
        m_sorting.push_back(child);
    // BXQSort sorts indices [0, size) by calling Compare and Swap on this object.
    BXQSort sort;
    sort.Sort(*this, 0, int(m_sorting.size()));
    // Reorder the owning list to match, then relink the neighbours.
    std::vector<std::unique_ptr<BXReportCtrlItem>>& owned = parent->m_children;
    // Releasing first stops the items from being freed while their slots are reassigned; each slot
    // then takes over a sorted pointer. The count matches because m_sorting was built from the
    // same children.
    for (auto& slot : owned)
        slot.release();
    for (size_t i = 0; i < m_sorting.size(); ++i) {
        owned[i].reset(m_sorting[i]);
        owned[i]->m_previous = i == 0 ? nullptr : m_sorting[i - 1];
        owned[i]->m_next = i + 1 == m_sorting.size() ? nullptr : m_sorting[i + 1];
    }
    // Emptied again, because Compare and Swap index m_sorting and it only means something during a
    // sort.
    m_sorting.clear();
    AddPendingChanges(kTreeChanged);
    OnItemEvent(parent, ItemEvent::TreeChanged);
}

int BXReportCtrlData::Compare(int first, int second)
{
    return CompareItemTexts(m_sorting[size_t(first)]->GetText(), m_sorting[size_t(second)]->GetText());
}

void BXReportCtrlData::Swap(int first, int second)
{
    std::swap(m_sorting[size_t(first)], m_sorting[size_t(second)]);
}
