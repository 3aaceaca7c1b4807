// The report control's item tree and the state kept with it: check states
// with group propagation, expansion, selection, the focused and anchor items,
// the control's options and the changes waiting for the next update. Changes
// never repaint here: they add pending flags, and the first flag added calls
// OnPendingChanges so the control can ask its host for one update. Pure; UI
// thread. Operations on no item do nothing and answer false.
#pragma once

#include "BXQSort.h"
#include "BXReportCtrlItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class BXReportCtrlData : public IBXQSortCompare {
public:
    struct Options {
        bool checkBoxes = false;           // every row shows a check box
        bool groupChecks = false;          // an item with children acts as a group
        bool selectOnCheck = false;        // a check change selects the item unless Ctrl is held
        bool expandWhileSearching = false; // type-ahead also searches collapsed branches
        bool treeStyle = false;            // drawn with the skin section "Tree" instead of "List"
        bool leafIndent = false;           // items without children keep the expander's room
        bool topLevelExpanders = true;     // top-level items show their expander
    };

    enum PendingChange : uint32_t {
        kTreeChanged = 1,
        kChecksChanged = 2,
        kSelectionChanged = 4,
        kExpansionChanged = 8,
        kViewChanged = 16, // scrolled or resized
    };

    // What a screen reader is told about an item.
    enum class ItemEvent {
        Focused,
        SelectionChanged,
        StateChanged, // check or expansion
        TreeChanged,
    };

    // Insert positions.
    static constexpr int32_t kAppend = 0;
    static constexpr int32_t kSorted = -1;
    static constexpr int32_t kFirst = -2;

    // Expansion requests.
    static constexpr int32_t kCollapse = 0;
    static constexpr int32_t kExpand = 1;
    static constexpr int32_t kToggle = -1;

    BXReportCtrlData();
    virtual ~BXReportCtrlData();
    BXReportCtrlData(const BXReportCtrlData&) = delete;
    BXReportCtrlData& operator=(const BXReportCtrlData&) = delete;

    const Options& GetOptions() const { return m_options; }
    void SetOptions(const Options& options);

    BXReportCtrlItem* GetRoot() { return &m_root; }
    const BXReportCtrlItem* GetRoot() const { return &m_root; }

    // A new item for this control, not yet in the tree.
    virtual std::unique_ptr<BXTreeReportCtrlItem> CreateItem();
    // Inserts item under parent (null: the root): kAppend after the last
    // child, kFirst before the first, kSorted before the first child whose
    // text sorts after the item's. Answers the item, or null (item, parent
    // that cannot hold children, or a parent outside this tree).
    BXReportCtrlItem* InsertItem(std::unique_ptr<BXReportCtrlItem> item, BXReportCtrlItem* parent, int32_t position);
    // CreateItem with the text, then InsertItem.
    BXReportCtrlItem* AddItem(const BXString& text, BXReportCtrlItem* parent = nullptr, int32_t position = kAppend);
    // Removes every item; focus, anchor and selection go with them.
    void DeleteAllItems();
    bool IsInTree(const BXReportCtrlItem* item) const;
    int32_t GetItemCount() const;

    // Checks. SetCheck on a group with children sets each child instead.
    bool SetCheck(BXReportCtrlItem* item, uint8_t state);
    // The item's state with group states brought up to date first; isGroup (may be null) gets the group answer.
    uint8_t GetCheck(BXReportCtrlItem* item, bool* isGroup = nullptr);
    // The group answer: with the group checks option, an item with children.
    virtual bool IsGroup(const BXReportCtrlItem* item) const;
    bool CheckItem(BXReportCtrlItem* item, uint8_t state);
    bool ToggleCheck(BXReportCtrlItem* item);
    void CheckAll(uint8_t state);
    void UpdateGroupChecks();

    // how: kExpand, kCollapse or kToggle. Answers whether the state changed.
    bool SetExpanded(BXReportCtrlItem* item, int32_t how, bool scrollIntoView);
    // Makes item the focused item and the selection (exclusively: the only one).
    bool Select(BXReportCtrlItem* item, bool exclusively, bool scrollIntoView);
    bool SetItemSelected(BXReportCtrlItem* item, bool selected);
    void ClearSelection();
    // Selects the visible items from the anchor to item (inclusive); the anchor stays.
    bool SelectRange(BXReportCtrlItem* item, bool scrollIntoView);
    std::vector<BXReportCtrlItem*> GetSelectedItems() const;
    BXReportCtrlItem* GetFocusedItem() const { return m_focused; }
    // Moves the focus (and, unless keepAnchor, the anchor) without changing the selection.
    bool SetFocusedItem(BXReportCtrlItem* item, bool keepAnchor = false);
    BXReportCtrlItem* GetAnchorItem() const { return m_anchor; }
    // Focuses the first item when none is focused; answers the focused item.
    BXReportCtrlItem* EnsureFocusedItem();

    // Visible items: top-level items and the children of expanded visible items.
    bool IsItemVisible(const BXReportCtrlItem* item) const;
    std::vector<BXReportCtrlItem*> GetVisibleItems() const;
    BXReportCtrlItem* GetFirstItem() const { return m_root.GetFirstChild(); }
    BXReportCtrlItem* GetNextVisible(const BXReportCtrlItem* item) const;
    BXReportCtrlItem* GetPreviousVisible(const BXReportCtrlItem* item) const;
    BXReportCtrlItem* GetLastVisible() const;
    // Expands every collapsed ancestor of item.
    void RevealItem(BXReportCtrlItem* item);

    // Pending changes: flags added since the last update.
    uint32_t GetPendingChanges() const { return m_pending; }
    void AddPendingChanges(uint32_t flags);
    // The update: brings group checks up to date when needed, clears the flags and answers them.
    uint32_t HandlePendingChanges();

    // Text order of -1 inserts and sorting; the tools component's comparison when it is loaded.
    virtual int32_t CompareItemTexts(const BXString& a, const BXString& b) const;
    // Sorts the children of parent (null: the root) by text.
    void SortChildren(BXReportCtrlItem* parent);

    // IBXQSortCompare over the children being sorted.
    int Compare(int first, int second) override;
    void Swap(int first, int second) override;

protected:
    // The first pending flag was added since the last update.
    virtual void OnPendingChanges() {}
    virtual bool IsCtrlHeld() const { return false; }
    virtual void ScrollIntoView(BXReportCtrlItem* item) { (void)item; }
    virtual void OnItemEvent(BXReportCtrlItem* item, ItemEvent event)
    {
        (void)item;
        (void)event;
    }

private:
    void SetOwnState(BXReportCtrlItem* item, uint8_t state);
    uint8_t UpdateGroupChecksBelow(BXReportCtrlItem* item);
    void ForgetItemsBelow(const BXReportCtrlItem* item);

    BXReportCtrlInternalRootItem m_root;
    Options m_options;
    BXReportCtrlItem* m_focused = nullptr;
    BXReportCtrlItem* m_anchor = nullptr;
    uint32_t m_pending = 0;
    // Set by every check change, cleared by UpdateGroupChecks: group states are stale meanwhile.
    bool m_groupChecksStale = false;
    std::vector<BXReportCtrlItem*> m_sorting;
};
