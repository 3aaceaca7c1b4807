/*
 * Lays out the report control's rows inside the view rectangle. PlaceRows gives each visible item
 * a row rectangle, offset by the scroll position, and PartsInRow splits a row into indent,
 * expander, check box and text from left to right. HitTestRow finds the row by arithmetic and
 * rebuilds its parts with the same PartsInRow, so hits agree with what is drawn. SetViewRect,
 * SetRowHeight and a moving SetScrollPos all place the rows again. Scroll and view changes add
 * kViewChanged to the pending changes.
 */
#include "BXReportCtrlLayout.h"

#include <algorithm>

namespace {
// Right and bottom edges are excluded, so an empty rectangle contains no point.
bool Contains(const BXRect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
} // namespace

void BXReportCtrlLayout::SetViewRect(const BXRect& view)
{
    m_view = view;
    // Clamps the old scroll position to the new view height. For example, a view that grows to
    // show every row brings it back to 0. PlaceRows follows because SetScrollPos places rows only
    // when the position moves.
    SetScrollPos(m_scrollTop);
    PlaceRows();
    AddPendingChanges(kViewChanged);
}

void BXReportCtrlLayout::SetRowHeight(int32_t height)
{
    m_rowHeight = std::max<int32_t>(1, height);
    PlaceRows();
}

void BXReportCtrlLayout::PlaceRows()
{
    // Clears every item's row first, so items hidden in collapsed branches keep no stale
    // rectangle. GetRowParts then gives them empty parts.
    for (BXReportCtrlItem* item = GetRoot()->GetFirstChild(); item != nullptr; item = item->GetNextInTree(GetRoot()))
        item->m_rowRect = BXRect{0, 0, 0, 0};
    // The first row starts above the view by the scroll position, so rows scrolled off get
    // rectangles outside the view.
    int32_t top = m_view.top - m_scrollTop;
    for (BXReportCtrlItem* item = GetFirstItem(); item != nullptr; item = GetNextVisible(item)) {
        item->m_rowRect = BXRect{m_view.left, top, m_view.right, top + m_rowHeight};
        top += m_rowHeight;
    }
}

int32_t BXReportCtrlLayout::GetContentHeight() const
{
    return int32_t(GetVisibleItems().size()) * m_rowHeight;
}

bool BXReportCtrlLayout::SetScrollPos(int32_t top)
{
    const int32_t viewHeight = std::max<int32_t>(0, m_view.bottom - m_view.top);
    // The largest scroll is the content below a full view. For example, 4 rows of 20 in a view 60
    // high can scroll to 80 - 60 = 20; content that fits allows only 0.
    const int32_t most = std::max<int32_t>(0, GetContentHeight() - viewHeight);
    const int32_t clamped = std::clamp<int32_t>(top, 0, most);
    if (clamped == m_scrollTop)
        return false;
    m_scrollTop = clamped;
    PlaceRows();
    AddPendingChanges(kViewChanged);
    return true;
}

int32_t BXReportCtrlLayout::GetPageRows() const
{
    // Only whole rows count: a view 60 high with rows of 20 gives 3, one 50 high gives 2.
    // m_rowHeight is never below 1, so the division is safe from zero.
    return std::max<int32_t>(1, (m_view.bottom - m_view.top) / m_rowHeight);
}

bool BXReportCtrlLayout::HasExpander(const BXReportCtrlItem* item) const
{
    if (item == nullptr || (!item->HasChildren() && !item->HasChildrenPending()))
        return false;
    return GetOptions().topLevelExpanders || item->GetDepth() > 0;
}

BXReportCtrlLayout::RowParts BXReportCtrlLayout::GetRowParts(const BXReportCtrlItem* item) const
{
    if (item == nullptr)
        return RowParts{};
    return PartsInRow(item, item->GetRowRect());
}

BXReportCtrlLayout::RowParts BXReportCtrlLayout::PartsInRow(const BXReportCtrlItem* item, const BXRect& row) const
{
    RowParts parts;
    if (row.bottom <= row.top)
        return parts;
    const int32_t depth = std::max<int32_t>(0, item->GetDepth());
    // Without top-level expanders the first level takes no indent and no expander room.
    const int32_t levels = GetOptions().topLevelExpanders ? depth : std::max<int32_t>(0, depth - 1);
    int32_t x = row.left + levels * ScaleLength(kIndent);
    const bool roomForExpander =
        (GetOptions().topLevelExpanders || depth > 0) && (HasExpander(item) || GetOptions().leafIndent);
    const int32_t expanderSize = ScaleLength(kExpanderSize);
    if (roomForExpander) {
        if (HasExpander(item)) {
            // Centred vertically: a 16-pixel expander in a 20-pixel row starts 2 pixels below the
            // row top.
            const int32_t top = row.top + (row.bottom - row.top - expanderSize) / 2;
            parts.expander = BXRect{x, top, x + expanderSize, top + expanderSize};
        }
        x += expanderSize;
    }
    if (GetOptions().checkBoxes) {
        const int32_t size = ScaleLength(kCheckSize);
        const int32_t top = row.top + (row.bottom - row.top - size) / 2;
        parts.check = BXRect{x, top, x + size, top + size};
        x += size + ScaleLength(kCheckGap);
    }
    // The text's right edge is at least its left, so a narrow row gives an empty text part rather
    // than a reversed one.
    parts.text = BXRect{x, row.top, std::max(x, row.right), row.bottom};
    return parts;
}

BXReportCtrlLayout::Hit BXReportCtrlLayout::HitTestRow(int32_t x, int32_t y) const
{
    Hit hit;
    if (!Contains(m_view, x, y) || m_rowHeight <= 0)
        return hit;
    const std::vector<BXReportCtrlItem*> rows = GetVisibleItems();
    // Row index from the content offset. For example, y 150 in a view whose top is 100, scrolled
    // by 20, gives (50 + 20) / 20 = 3, the fourth visible row.
    const int32_t index = (y - m_view.top + m_scrollTop) / m_rowHeight;
    if (index < 0 || size_t(index) >= rows.size())
        return hit;
    hit.item = rows[size_t(index)];
    // Rebuilds the row from the same arithmetic as PlaceRows rather than reading the item's placed
    // rectangle.
    const int32_t top = m_view.top - m_scrollTop + index * m_rowHeight;
    const RowParts parts = PartsInRow(hit.item, BXRect{m_view.left, top, m_view.right, top + m_rowHeight});
    if (Contains(parts.expander, x, y))
        hit.part = RowPart::Expander;
    else if (Contains(parts.check, x, y))
        hit.part = RowPart::Check;
    else if (x >= parts.text.left)
        hit.part = RowPart::Text;
    else
        hit.part = RowPart::Indent;
    return hit;
}

void BXReportCtrlLayout::ScrollIntoView(BXReportCtrlItem* item)
{
    if (!IsItemVisible(item))
        return;
    const std::vector<BXReportCtrlItem*> rows = GetVisibleItems();
    const auto at = std::find(rows.begin(), rows.end(), item);
    if (at == rows.end())
        return;
    // Scrolls as little as needed: up so the row's top meets the view's top, or down so its bottom
    // meets the view's bottom. For example, the fourth row (top 60, height 20) in a 60-high view
    // gives 80 - 60 = 20.
    const int32_t top = int32_t(at - rows.begin()) * m_rowHeight;
    const int32_t viewHeight = m_view.bottom - m_view.top;
    if (top < m_scrollTop)
        SetScrollPos(top);
    else if (top + m_rowHeight > m_scrollTop + viewHeight)
        SetScrollPos(top + m_rowHeight - viewHeight);
}
