/*
 * Builds the flat, ordered list of items that the host's accessible object exposes, and completes
 * each item's name and states. CollectItems walks the host through two mutually recursive
 * functions. AddItem keeps a visible window with a role as an item, or passes through a roleless
 * composite to its children. CollectFrom follows tab order, moving each attached label to just
 * before its field. ChildIdOf rebuilds the list on every call, so ids shift whenever a control is
 * shown, hidden or destroyed. Describe merges a control's own info with its label's text and the
 * host's focus and visibility.
 */
#include "BXAccessibleTree.h"

#include "BXCompositeWnd.h"
#include "BXStatic.h"

#include <algorithm>
#include <oleacc.h>

namespace {

// Declared ahead because AddItem and CollectFrom call each other.
void CollectFrom(const BXCompositeWnd& composite, std::vector<BXWnd*>& items);

void AddItem(BXWnd* window, std::vector<BXWnd*>& items)
{
    if (window == nullptr || !window->IsVisible())
        return;
    BXAccessibleInfo info;
    window->GetAccessibleInfo(info);
    // An item's own children are never visited. A roleless composite is replaced by its children,
    // and a roleless window of any other kind is dropped.
    if (info.m_role != 0)
        items.push_back(window);
    else if (const auto* composite = dynamic_cast<const BXCompositeWnd*>(window))
        CollectFrom(*composite, items);
}

void CollectFrom(const BXCompositeWnd& composite, std::vector<BXWnd*>& items)
{
    const std::vector<BXWnd*> order = composite.GetTabOrder();
    // The first pass gathers every attached label so that the second pass can skip each one at its
    // own tab position.
    std::vector<const BXWnd*> labels;
    for (BXWnd* child : order) {
        if (const auto* attached = composite.GetAttachedLabels(child)) {
            for (const BXControlAttachedLabelInfo& label : *attached)
                labels.push_back(label.m_label.Get());
        }
    }
    for (BXWnd* child : order) {
        if (std::find(labels.begin(), labels.end(), child) != labels.end())
            continue;
        // A hidden child's labels are skipped along with it, so a label never reads without its
        // field.
        if (const auto* attached = composite.GetAttachedLabels(child); attached != nullptr && child->IsVisible()) {
            for (const BXControlAttachedLabelInfo& label : *attached)
                AddItem(label.m_label.Get(), items);
        }
        AddItem(child, items);
    }
}

} // namespace

std::vector<BXWnd*> BXAccessibleTree::CollectItems(BXWnd* host)
{
    std::vector<BXWnd*> items;
    if (const auto* composite = dynamic_cast<const BXCompositeWnd*>(host))
        CollectFrom(*composite, items);
    return items;
}

int32_t BXAccessibleTree::ChildIdOf(BXWnd* host, const BXWnd* control)
{
    if (control == nullptr)
        return 0;
    const std::vector<BXWnd*> items = CollectItems(host);
    const auto found = std::find(items.begin(), items.end(), control);
    // For example, the third item sits at offset 2 and gets child id 3.
    return found != items.end() ? int32_t(found - items.begin()) + 1 : 0;
}

bool BXAccessibleTree::IsAvailable(const BXWnd* host, const BXWnd* control)
{
    // The walk stops at the host, so the host's own enabled state is not checked. A control
    // outside the host is checked all the way up to its root.
    for (const BXWnd* w = control; w != nullptr && w != host; w = w->GetParent()) {
        if (!w->IsEnabled() || !w->IsVisible())
            return false;
    }
    return true;
}

BXString BXAccessibleTree::LabelOf(const BXWnd* host, const BXWnd* control)
{
    const BXStatic* label = LabelControlOf(host, control);
    return label != nullptr ? label->GetPlainText() : BXString();
}

const BXStatic* BXAccessibleTree::LabelControlOf(const BXWnd* host, const BXWnd* control)
{
    // A part of a composite field (the edit of a path field) reads its field's label.
    for (const BXWnd* w = control; w != nullptr && w != host; w = w->GetParent()) {
        // Only a composite parent can hold attached labels, so the climb ends at the first parent
        // that is not one.
        const auto* parent = dynamic_cast<const BXCompositeWnd*>(w->GetParent());
        if (parent == nullptr)
            break;
        if (const auto* attached = parent->GetAttachedLabels(w)) {
            for (const BXControlAttachedLabelInfo& label : *attached) {
                // Emptiness is tested on the raw text, while LabelOf returns the plain text. An
                // empty label lets the search go on to the next label or further up.
                if (const BXStatic* text = label.m_label.Get(); text != nullptr && !text->GetText().IsEmpty())
                    return text;
            }
        }
    }
    return nullptr;
}

BXAccessibleInfo BXAccessibleTree::Describe(BXWnd* host, BXWnd* control)
{
    BXAccessibleInfo info;
    control->GetAccessibleInfo(info);
    // A control's own name always wins over a label.
    if (info.m_name.IsEmpty())
        info.m_name = LabelOf(host, control);
    // An unavailable control is never marked focusable.
    if (!IsAvailable(host, control)) {
        info.m_states |= STATE_SYSTEM_UNAVAILABLE;
    } else if (control->IsTabStop() || info.m_role == ROLE_SYSTEM_RADIOBUTTON) {
        // Every radio of a group takes the focus through the arrow keys, not only its tab stop.
        info.m_states |= STATE_SYSTEM_FOCUSABLE;
    }
    // The focused state is added even for an unavailable control.
    if (host->HostGetFocus() == control)
        info.m_states |= STATE_SYSTEM_FOCUSED;
    const HWND hwnd = host->GetSafeHwnd();
    // When the host window is missing or hidden, every item reads as invisible, but items are not
    // removed.
    if (hwnd == nullptr || !::IsWindowVisible(hwnd))
        info.m_states |= STATE_SYSTEM_INVISIBLE;
    return info;
}
