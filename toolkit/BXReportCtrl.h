// The report control: a windowless list or tree of items with optional check
// boxes. It owns its item tree (BXReportCtrlData through its layout base),
// handles the mouse, the keys and type-ahead, and repaints once per batch of
// changes: changes add pending flags, the host paints, and the paint handles
// them all before any row is drawn. Subclasses fill it in FillItems and may
// replace the click and activate hooks. Screen readers see it as an outline
// whose items are outline items (BXReportCtrlAccessible). UI thread.
#pragma once

#include "BXReportCtrlDraw.h"
#include "BXReportCtrlKeys.h"
#include "BXReportCtrlTypeAhead.h"
#include "BXScrollbar.h"

class BXReportCtrl : public BXReportCtrlDraw, public BXReportCtrlLayout, private IBXScrollbarOwner {
public:
    // Fired by the default OnActivateItem with the item as the first argument.
    static constexpr uint32_t kActivateEvent = 31;
    // The preferred height shows at least this many rows.
    static constexpr int32_t kPreferredRows = 4;

    BXReportCtrl();
    ~BXReportCtrl() override;
    BX_RUNTIME_CLASS(BXReportCtrl, BXReportCtrlDraw)

    // Hooks, in this order.
    // Clears the items, fills them again and restores the expansion, focus and scroll position by item text.
    virtual void Refill();
    virtual void ClearItems();
    // Adds the items; the default adds none.
    virtual void FillItems() {}
    virtual void OnClickItem(BXReportCtrlItem* item, POINT point);
    virtual void OnActivateItem(BXReportCtrlItem* item, POINT point, bool fromKeyboard);

    const BXReportCtrlTypeAhead& GetTypeAhead() const { return m_typeAhead; }
    BXReportCtrlItem* GetPressedItem() const { return m_pressed; }
    // The vertical bar, shown while the rows do not fit; null before Create.
    BXScrollbar* GetScrollbar() const { return m_scrollbar.Get(); }

    // The item at a point in host coordinates and the part of its row there.
    Hit HitTestItem(POINT point);

    // Windowless control.
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    SIZE GetPreferredSize(int32_t width) override;
    void OnMouseDown(POINT point) override;
    void OnMouseUp(POINT point) override;
    void OnDoubleClick(POINT point) override;
    bool OnMouseWheel(int32_t delta) override;
    bool OnKeyDown(UINT virtualKey) override;
    bool OnChar(UINT character) override;
    void OnSetFocus() override;
    void OnKillFocus() override;
    void OnTimer(uint32_t timerId) override;
    bool IsTabStop() const override { return true; }
    bool WantsDialogKey(UINT virtualKey) const override { return virtualKey == VK_RETURN; }

    // Accessibility: an outline with an object of its own for its items.
    void GetAccessibleInfo(BXAccessibleInfo& info) const override;
    IAccessible* CreateAccessibleObject() override;
    long GetAccessibleObjectId() const override { return m_accessibleObjectId; }
    // Child id of item in the outline object (1-based, depth first over every item), 0 when not in the tree.
    int32_t GetAccessibleChildId(const BXReportCtrlItem* item) const;
    BXReportCtrlItem* GetItemByAccessibleChildId(int32_t childId) const;

protected:
    BXReportCtrlLayout& GetReportLayout() override { return *this; }
    void PrepareRows() override;
    void OnPendingChanges() override;
    bool IsCtrlHeld() const override;
    void OnItemEvent(BXReportCtrlItem* item, ItemEvent event) override;
    int32_t ScaleLength(int32_t length) const override;

private:
    void OnScrollbarPosChanged(BXScrollbar* scrollbar, int32_t pos) override;
    // Shows the vertical bar when the rows do not fit, and narrows the rows' view beside it.
    void UpdateScrollbar();
    void UpdateRowHeight();
    bool HandleEnter();

    BXReportCtrlTypeAhead m_typeAhead;
    BXTypedWndPtr<BXScrollbar> m_scrollbar;
    RECT m_area{}; // the control's rectangle: the rows' view and the bar
    BXReportCtrlItem* m_pressed = nullptr;
    bool m_pressIsClick = false; // the press may still become a click on release
    long m_accessibleObjectId;
};
