/*
 * Out-of-line parts of the item tree: index lookup, depth, the depth-first step, and inserting a
 * child while keeping the sibling pointers in step with the owning vector of children.
 */
#include "BXReportCtrlItem.h"

#include <algorithm>

BXReportCtrlItem::~BXReportCtrlItem() = default;

BXReportCtrlItem* BXReportCtrlItem::GetChild(int32_t index) const
{
    // The index is checked before it becomes size_t, so a negative index cannot wrap around.
    if (index < 0 || index >= GetChildCount())
        return nullptr;
    return m_children[size_t(index)].get();
}

int32_t BXReportCtrlItem::GetDepth() const
{
    // Counting starts at -1, so the root's own step gives 0 for a top-level item and 1 for a child
    // of one.
    int32_t depth = -1;
    for (const BXReportCtrlItem* up = m_parent; up != nullptr; up = up->m_parent)
        ++depth;
    return m_parent == nullptr ? -1 : depth;
}

BXReportCtrlItem* BXReportCtrlItem::GetNextInTree(const BXReportCtrlItem* stopAt) const
{
    if (!m_children.empty())
        return m_children.front().get();
    // For Ogg under Audio, followed by Video: Ogg has no next sibling, so the walk climbs to Audio
    // and answers Video. With stopAt set to Audio it answers null instead.
    for (const BXReportCtrlItem* item = this; item != nullptr && item != stopAt; item = item->m_parent) {
        if (item->m_next != nullptr)
            return item->m_next;
    }
    return nullptr;
}

BXReportCtrlItem* BXReportCtrlItem::AdoptChild(std::unique_ptr<BXReportCtrlItem> child, BXReportCtrlItem* before)
{
    // If before is not among the children, find_if gives end and the child is appended.
    auto at = m_children.end();
    if (before != nullptr)
        at = std::find_if(m_children.begin(), m_children.end(),
                          [before](const std::unique_ptr<BXReportCtrlItem>& c) { return c.get() == before; });
    BXReportCtrlItem* item = child.get();
    item->m_parent = this;
    at = m_children.insert(at, std::move(child));
    // The sibling pointers are read from the neighbours in the vector after the insert. Those
    // neighbours are then pointed back at the new item.
    item->m_previous = at == m_children.begin() ? nullptr : (at - 1)->get();
    item->m_next = at + 1 == m_children.end() ? nullptr : (at + 1)->get();
    if (item->m_previous != nullptr)
        item->m_previous->m_next = item;
    if (item->m_next != nullptr)
        item->m_next->m_previous = item;
    return item;
}

void BXReportCtrlItem::ClearChildren()
{
    m_children.clear();
}
