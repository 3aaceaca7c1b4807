/*
 * Turns one navigation key into a change of the report data. HandleKey reads the focused item,
 * picks a target or an action for the key, and answers whether the key was used. Row moves for the
 * arrow and page keys go through MoveTo, so Shift extends the selection, Ctrl moves only the focus
 * and a plain move selects the target alone. Home and End call the data directly and ignore Ctrl.
 * Space, Left, Right and the page keys answer false when no item has the focus.
 */
#include "BXReportCtrlKeys.h"

#include <algorithm>

// Shift is tested before Ctrl, so Ctrl+Shift extends the range as Shift alone does. A null target,
// found past the first or last row, leaves the data untouched.
bool BXReportCtrlKeys::MoveTo(BXReportCtrlData& data, BXReportCtrlItem* target, bool ctrl, bool shift)
{
    if (target == nullptr)
        return false;
    if (shift)
        return data.SelectRange(target, true);
    if (ctrl)
        return data.SetFocusedItem(target);
    return data.Select(target, true, true);
}

bool BXReportCtrlKeys::HandleKey(BXReportCtrlData& data, BXReportKey key, bool ctrl, bool shift, int32_t pageRows)
{
    BXReportCtrlItem* focused = data.GetFocusedItem();
    // A pageRows of 0 or less becomes 1, so the page keys still move at least one row.
    const int32_t page = std::max<int32_t>(1, pageRows);
    switch (key) {
    case BXReportKey::Space:
        if (focused == nullptr)
            return false;
        // With check boxes, Space toggles the check and Ctrl is ignored. Without them, Ctrl+Space
        // flips the focused item's selection and a plain Space toggles a branch's expansion.
        if (data.GetOptions().checkBoxes)
            return data.ToggleCheck(focused);
        if (ctrl)
            return data.SetItemSelected(focused, !focused->IsSelected());
        if (focused->HasChildren())
            return data.SetExpanded(focused, BXReportCtrlData::kToggle, false);
        return false;
    case BXReportKey::Up:
        return MoveTo(data, data.GetPreviousVisible(focused), ctrl, shift);
    case BXReportKey::Down:
        return MoveTo(data, data.GetNextVisible(focused), ctrl, shift);
    case BXReportKey::PageUp:
    case BXReportKey::PageDown: {
        if (focused == nullptr)
            return false;
        BXReportCtrlItem* target = focused;
        // Walks up to page rows and stops early at the first or last visible row. For example,
        // with pageRows 3 and Audio expanded, PageDown from Audio passes MP3 and Ogg and lands on
        // WAV.
        for (int32_t step = 0; step < page; ++step) {
            BXReportCtrlItem* next =
                key == BXReportKey::PageUp ? data.GetPreviousVisible(target) : data.GetNextVisible(target);
            if (next == nullptr)
                break;
            target = next;
        }
        // An unchanged target means the focus already sits at the edge, so the key is reported
        // unused without calling MoveTo.
        return target != focused && MoveTo(data, target, ctrl, shift);
    }
    case BXReportKey::Home:
    case BXReportKey::End: {
        // End takes the last visible row, which lies inside the last branch when that branch is
        // expanded.
        BXReportCtrlItem* target = key == BXReportKey::Home ? data.GetFirstItem() : data.GetLastVisible();
        if (target == nullptr)
            return false;
        return shift ? data.SelectRange(target, true) : data.Select(target, true, true);
    }
    case BXReportKey::Left:
        if (focused == nullptr)
            return false;
        // An expanded branch collapses first; only a collapsed item or a leaf moves to its parent,
        // and a top-level item, whose parent is the root, stays put.
        if (focused->IsExpanded() && focused->HasChildren())
            return data.SetExpanded(focused, BXReportCtrlData::kCollapse, true);
        if (focused->GetParent() == nullptr || focused->GetParent() == data.GetRoot())
            return false;
        return data.Select(focused->GetParent(), true, true);
    case BXReportKey::Right:
        // An item flagged with pending children also expands, although it has no children yet.
        if (focused == nullptr || (!focused->HasChildren() && !focused->HasChildrenPending()))
            return false;
        return data.SetExpanded(focused, BXReportCtrlData::kExpand, true);
    }
    return false;
}
