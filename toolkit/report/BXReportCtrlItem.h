// Items of the report control. An item has a text, its place among its
// siblings and the children it owns, and the flags the control keeps for it
// (expanded, selected, children pending, check state, row rectangle). Only
// BXReportCtrlData and its layout change the flags, so that every change is
// marked for the next update. Pure; UI thread.
#pragma once

#include "BXString.h"
#include "IBXTools.h"

#include <cstdint>
#include <memory>
#include <vector>

class BXReportCtrlData;
class BXReportCtrlLayout;

class BXReportCtrlItem {
public:
    // Check states, as the control stores them in two bits.
    enum CheckState : uint8_t {
        kUnchecked = 0,
        kChecked = 1,
        kPartlyChecked = 2, // a group whose items differ
        kFixed = 3,         // drawn unchecked, never toggled
    };

    explicit BXReportCtrlItem(const BXString& text = BXString()) : m_text(text) {}
    virtual ~BXReportCtrlItem();
    BXReportCtrlItem(const BXReportCtrlItem&) = delete;
    BXReportCtrlItem& operator=(const BXReportCtrlItem&) = delete;

    // Whether children may be inserted under this item.
    virtual bool CanHaveChildren() const { return false; }

    BXReportCtrlItem* GetParent() const { return m_parent; }
    BXReportCtrlItem* GetPrevious() const { return m_previous; }
    BXReportCtrlItem* GetNext() const { return m_next; }
    int32_t GetChildCount() const { return int32_t(m_children.size()); }
    // Null outside 0 .. count - 1.
    BXReportCtrlItem* GetChild(int32_t index) const;
    BXReportCtrlItem* GetFirstChild() const { return m_children.empty() ? nullptr : m_children.front().get(); }
    BXReportCtrlItem* GetLastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }
    bool HasChildren() const { return !m_children.empty(); }
    // 0 for a top-level item, -1 for the root and for an item not in a tree.
    int32_t GetDepth() const;
    // The next item in depth-first order below stopAt (null: the whole tree), ignoring expansion.
    BXReportCtrlItem* GetNextInTree(const BXReportCtrlItem* stopAt = nullptr) const;

    const BXString& GetText() const { return m_text; }
    void SetText(const BXString& text) { m_text = text; }
    bool IsExpanded() const { return m_expanded; }
    bool IsSelected() const { return m_selected; }
    bool HasChildrenPending() const { return m_childrenPending; }
    void SetChildrenPending(bool pending) { m_childrenPending = pending; }
    uint8_t GetCheckState() const { return m_checkState; }
    // Placed by the layout; empty for an item without a visible row.
    const BXRect& GetRowRect() const { return m_rowRect; }
    // A number the owner of the tree attaches to the item.
    intptr_t GetData() const { return m_data; }
    void SetData(intptr_t data) { m_data = data; }

private:
    friend class BXReportCtrlData;
    friend class BXReportCtrlLayout;

    // Takes child in before the sibling before (null: at the end).
    BXReportCtrlItem* AdoptChild(std::unique_ptr<BXReportCtrlItem> child, BXReportCtrlItem* before);
    void ClearChildren();

    BXReportCtrlItem* m_parent = nullptr;
    BXReportCtrlItem* m_previous = nullptr;
    BXReportCtrlItem* m_next = nullptr;
    std::vector<std::unique_ptr<BXReportCtrlItem>> m_children;
    BXString m_text;
    bool m_expanded = false;
    bool m_selected = false;
    bool m_childrenPending = false;
    uint8_t m_checkState = kUnchecked;
    BXRect m_rowRect{0, 0, 0, 0};
    intptr_t m_data = 0;
};

// The item kind that holds children; what CreateItem makes.
class BXTreeReportCtrlItem : public BXReportCtrlItem {
public:
    using BXReportCtrlItem::BXReportCtrlItem;
    bool CanHaveChildren() const override { return true; }
};

// The invisible root whose children are the top-level items.
class BXReportCtrlInternalRootItem final : public BXTreeReportCtrlItem {
public:
    BXReportCtrlInternalRootItem() = default;
};
