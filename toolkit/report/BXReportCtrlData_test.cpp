/*
 * Tests for the report control's data: insert positions, refused inserts, check states with group
 * propagation, pending-change batching, selection and expansion, and sorting. Each check-state
 * test builds a CGroupTree with group checks on. A test changes the data, then reads item flags
 * directly. Group states only come up to date through UpdateGroupChecks, GetCheck or
 * HandlePendingChanges, so the tests call one of these before reading a group's flag.
 */
#include "BXReportCtrlData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Item = BXReportCtrlItem;

// Joins the children's texts with commas, narrowing each character to char, which keeps the ASCII
// texts used here intact.
std::string Texts(const BXReportCtrlItem* parent)
{
    std::string out;
    for (const BXReportCtrlItem* child = parent->GetFirstChild(); child != nullptr; child = child->GetNext()) {
        if (!out.empty())
            out += ',';
        for (BXChar c : child->GetText().View())
            out += char(c);
    }
    return out;
}

// Records how often the data asked for an update, as a control's host repaint would.
class CRecordingData : public BXReportCtrlData {
public:
    // Counts OnPendingChanges calls, one per batch of pending flags.
    int updatesAsked = 0;
    bool ctrlHeld = false;
    // When set, any item whose parent is the root is a group, so a group without children can be
    // tested.
    bool topLevelGroups = false; // every top-level item is a group, with children or not

    bool IsGroup(const BXReportCtrlItem* item) const override
    {
        if (topLevelGroups)
            return item != nullptr && item->GetParent() == GetRoot();
        return BXReportCtrlData::IsGroup(item);
    }

protected:
    void OnPendingChanges() override { ++updatesAsked; }
    bool IsCtrlHeld() const override { return ctrlHeld; }
};

// Two categories of a check-box tree where items with children act as groups.
struct CGroupTree {
    CRecordingData data;
    Item* audio;
    Item* mp3;
    Item* ogg;
    Item* video;
    Item* avi;

    // The closing HandlePendingChanges clears the flags left by building the tree. updatesAsked
    // still counts that first request, so tests compare against the value they read first.
    CGroupTree()
    {
        BXReportCtrlData::Options options;
        options.checkBoxes = true;
        options.groupChecks = true;
        data.SetOptions(options);
        audio = data.AddItem(u"Audio");
        mp3 = data.AddItem(u"MP3", audio);
        ogg = data.AddItem(u"Ogg", audio);
        video = data.AddItem(u"Video");
        avi = data.AddItem(u"AVI", video);
        data.HandlePendingChanges();
    }
};

// Sorted inserts go before the first child whose text sorts after the new one. "N" passes "a" and
// "m" and lands before "x". "A" equals "a", so it passes it and lands before "m".
TEST(BXReportCtrlDataTest, InsertPositions)
{
    BXReportCtrlData data;
    data.AddItem(u"m");
    data.AddItem(u"x", nullptr, BXReportCtrlData::kAppend);
    data.AddItem(u"a", nullptr, BXReportCtrlData::kFirst);
    data.AddItem(u"N", nullptr, BXReportCtrlData::kSorted); // sorts without regard to case
    data.AddItem(u"z", nullptr, BXReportCtrlData::kSorted);
    data.AddItem(u"A", nullptr, BXReportCtrlData::kSorted); // equal text: after the existing one
    EXPECT_EQ(Texts(data.GetRoot()), "a,A,m,N,x,z");

    Item* first = data.GetFirstItem();
    EXPECT_EQ(first->GetPrevious(), nullptr);
    EXPECT_EQ(first->GetNext()->GetPrevious(), first);
    EXPECT_EQ(data.GetRoot()->GetLastChild()->GetNext(), nullptr);
    EXPECT_EQ(first->GetParent(), data.GetRoot());
    EXPECT_EQ(first->GetDepth(), 0);
}

TEST(BXReportCtrlDataTest, NewItemsStartPlainAndRefuseBadParents)
{
    BXReportCtrlData data;
    Item* item = data.AddItem(u"one");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsExpanded());
    EXPECT_FALSE(item->IsSelected());
    EXPECT_FALSE(item->HasChildrenPending());
    EXPECT_EQ(item->GetCheckState(), Item::kUnchecked);

    // A plain item cannot hold children; an item of another tree is no parent here.
    Item plain(u"plain");
    // plain is a base item, whose CanHaveChildren answers false.
    EXPECT_EQ(data.InsertItem(std::make_unique<BXTreeReportCtrlItem>(u"x"), &plain, 0), nullptr);
    BXReportCtrlData other;
    Item* foreign = other.AddItem(u"foreign");
    EXPECT_EQ(data.InsertItem(std::make_unique<BXTreeReportCtrlItem>(u"x"), foreign, 0), nullptr);
    EXPECT_EQ(data.InsertItem(nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(data.GetItemCount(), 1);
}

// Fixed counts as different from unchecked, so the last row reads partly checked.
TEST(BXReportCtrlDataTest, GroupStatesFollowTheirItems)
{
    CGroupTree t;
    struct Case {
        uint8_t mp3;
        uint8_t ogg;
        uint8_t audio;
    };
    const Case cases[] = {
        {Item::kUnchecked, Item::kUnchecked, Item::kUnchecked},
        {Item::kChecked, Item::kUnchecked, Item::kPartlyChecked},
        {Item::kChecked, Item::kChecked, Item::kChecked},
        {Item::kFixed, Item::kUnchecked, Item::kPartlyChecked},
    };
    for (const Case& c : cases) {
        t.data.SetCheck(t.mp3, c.mp3);
        t.data.SetCheck(t.ogg, c.ogg);
        t.data.UpdateGroupChecks();
        EXPECT_EQ(t.audio->GetCheckState(), c.audio) << int(c.mp3) << "," << int(c.ogg);
    }
    // A group without items reads unchecked.
    t.data.topLevelGroups = true;
    Item* empty = t.data.AddItem(u"Empty");
    t.data.SetCheck(empty, Item::kChecked); // no children: its own state
    t.data.UpdateGroupChecks();
    EXPECT_EQ(empty->GetCheckState(), Item::kUnchecked);
}

TEST(BXReportCtrlDataTest, CheckingAGroupSetsEveryItem)
{
    CGroupTree t;
    t.data.SetCheck(t.mp3, Item::kChecked);
    t.data.UpdateGroupChecks();
    ASSERT_EQ(t.audio->GetCheckState(), Item::kPartlyChecked);

    // The group's partly checked state toggles to checked, which is applied to each child. A
    // second toggle then clears them all.
    EXPECT_TRUE(t.data.ToggleCheck(t.audio)); // partly checked -> checked
    EXPECT_EQ(t.mp3->GetCheckState(), Item::kChecked);
    EXPECT_EQ(t.ogg->GetCheckState(), Item::kChecked);
    EXPECT_EQ(t.data.GetCheck(t.audio), Item::kChecked);
    EXPECT_TRUE(t.data.ToggleCheck(t.audio));
    EXPECT_EQ(t.mp3->GetCheckState(), Item::kUnchecked);
    EXPECT_EQ(t.ogg->GetCheckState(), Item::kUnchecked);
    EXPECT_EQ(t.avi->GetCheckState(), Item::kUnchecked); // other groups untouched
}

// Two toggles of a category with no update between them: the second must read
// the state the first one left, not the one of the last update.
TEST(BXReportCtrlDataTest, SecondToggleBeforeAnUpdateReadsTheNewGroupState)
{
    CGroupTree t;
    // The first toggle checks both children and leaves the group state stale. The second toggle
    // must see checked to clear them again.
    EXPECT_TRUE(t.data.ToggleCheck(t.audio));
    EXPECT_TRUE(t.data.ToggleCheck(t.audio));
    EXPECT_EQ(t.mp3->GetCheckState(), Item::kUnchecked);
    EXPECT_EQ(t.ogg->GetCheckState(), Item::kUnchecked);
    bool isGroup = false;
    EXPECT_EQ(t.data.GetCheck(t.audio, &isGroup), Item::kUnchecked);
    EXPECT_TRUE(isGroup);
}

TEST(BXReportCtrlDataTest, FixedItemsNeverToggle)
{
    CGroupTree t;
    t.data.SetCheck(t.avi, Item::kFixed);
    EXPECT_FALSE(t.data.ToggleCheck(t.avi));
    EXPECT_EQ(t.avi->GetCheckState(), Item::kFixed);
    EXPECT_FALSE(t.data.ToggleCheck(nullptr));
    // 4 is past kFixed, the largest of the four states the two bits hold, so it is refused.
    EXPECT_FALSE(t.data.SetCheck(t.avi, 4));
}

TEST(BXReportCtrlDataTest, SelectAllThenUnselectAllLeavesGroupsUnchecked)
{
    CGroupTree t;
    t.data.CheckAll(Item::kChecked);
    // HandlePendingChanges recomputes the groups because the checks left them stale.
    t.data.HandlePendingChanges();
    EXPECT_EQ(t.audio->GetCheckState(), Item::kChecked);
    EXPECT_EQ(t.video->GetCheckState(), Item::kChecked);
    t.data.CheckAll(Item::kUnchecked);
    t.data.HandlePendingChanges();
    for (Item* item : {t.audio, t.mp3, t.ogg, t.video, t.avi})
        EXPECT_EQ(item->GetCheckState(), Item::kUnchecked);
}

// Only the first flag added since an update calls OnPendingChanges, so three different changes ask
// for one update.
TEST(BXReportCtrlDataTest, PendingChangesAskForOneUpdateAndAreHandledTogether)
{
    CGroupTree t;
    const int before = t.data.updatesAsked;
    t.data.CheckItem(t.mp3, Item::kChecked);
    t.data.SetExpanded(t.audio, BXReportCtrlData::kExpand, false);
    t.data.Select(t.ogg, true, false);
    EXPECT_EQ(t.data.updatesAsked, before + 1);
    EXPECT_EQ(t.audio->GetCheckState(), Item::kUnchecked); // not recomputed before the update
    const uint32_t handled = t.data.HandlePendingChanges();
    // Only these three bits are compared, so other flags added in the same batch do not fail the
    // test.
    EXPECT_EQ(handled & (BXReportCtrlData::kChecksChanged | BXReportCtrlData::kExpansionChanged |
                         BXReportCtrlData::kSelectionChanged),
              uint32_t(BXReportCtrlData::kChecksChanged | BXReportCtrlData::kExpansionChanged |
                       BXReportCtrlData::kSelectionChanged));
    EXPECT_EQ(t.audio->GetCheckState(), Item::kPartlyChecked);
    EXPECT_EQ(t.data.GetPendingChanges(), 0u);
    t.data.CheckItem(t.ogg, Item::kChecked);
    // After an update, the next change asks again.
    EXPECT_EQ(t.data.updatesAsked, before + 2);
}

TEST(BXReportCtrlDataTest, SelectOnCheckUnlessCtrlIsHeld)
{
    CGroupTree t;
    BXReportCtrlData::Options options = t.data.GetOptions();
    options.selectOnCheck = true;
    t.data.SetOptions(options);
    // With selectOnCheck set, a check change also moves the focus and selects the item.
    t.data.CheckItem(t.mp3, Item::kChecked);
    EXPECT_TRUE(t.mp3->IsSelected());
    EXPECT_EQ(t.data.GetFocusedItem(), t.mp3);
    t.data.ctrlHeld = true;
    // With Ctrl held, neither the selection nor the focus moves.
    t.data.CheckItem(t.ogg, Item::kChecked);
    EXPECT_FALSE(t.ogg->IsSelected());
    EXPECT_EQ(t.data.GetFocusedItem(), t.mp3);
}

TEST(BXReportCtrlDataTest, ExpandCollapseAndVisibility)
{
    CGroupTree t;
    // Audio starts collapsed, so its children are hidden.
    EXPECT_FALSE(t.data.IsItemVisible(t.mp3));
    EXPECT_FALSE(t.data.SetExpanded(t.audio, BXReportCtrlData::kCollapse, false)); // already collapsed
    EXPECT_TRUE(t.data.SetExpanded(t.audio, BXReportCtrlData::kToggle, false));
    EXPECT_TRUE(t.audio->IsExpanded());
    EXPECT_TRUE(t.data.IsItemVisible(t.ogg));
    // Visible order once audio is expanded: audio, mp3, ogg, video. avi stays hidden under the
    // collapsed video.
    EXPECT_EQ(t.data.GetNextVisible(t.audio), t.mp3);
    EXPECT_EQ(t.data.GetNextVisible(t.ogg), t.video);
    EXPECT_EQ(t.data.GetPreviousVisible(t.video), t.ogg);
    EXPECT_EQ(t.data.GetLastVisible(), t.video);

    // Collapsing a branch moves a focus inside it to the branch's head.
    t.data.Select(t.ogg, true, false);
    EXPECT_TRUE(t.data.SetExpanded(t.audio, BXReportCtrlData::kCollapse, false));
    EXPECT_EQ(t.data.GetFocusedItem(), t.audio);
    EXPECT_FALSE(t.data.SetExpanded(nullptr, BXReportCtrlData::kExpand, false));
}

TEST(BXReportCtrlDataTest, SelectionRangeAndClear)
{
    CGroupTree t;
    t.data.SetExpanded(t.audio, BXReportCtrlData::kExpand, false);
    // Select makes mp3 both the focus and the anchor for the ranges that follow.
    t.data.Select(t.mp3, true, false);
    EXPECT_TRUE(t.data.SelectRange(t.video, false));
    EXPECT_EQ(t.data.GetSelectedItems(), (std::vector<Item*>{t.mp3, t.ogg, t.video}));
    EXPECT_EQ(t.data.GetAnchorItem(), t.mp3);
    EXPECT_EQ(t.data.GetFocusedItem(), t.video);
    // A new range from the same anchor replaces the old one, so ogg and video are deselected.
    // Results come back in visible order.
    EXPECT_TRUE(t.data.SelectRange(t.audio, false));
    EXPECT_EQ(t.data.GetSelectedItems(), (std::vector<Item*>{t.audio, t.mp3}));
    t.data.ClearSelection();
    EXPECT_TRUE(t.data.GetSelectedItems().empty());
}

TEST(BXReportCtrlDataTest, DeleteAllItemsForgetsFocusAndAnchor)
{
    CGroupTree t;
    t.data.Select(t.video, true, false);
    t.data.DeleteAllItems();
    EXPECT_EQ(t.data.GetFocusedItem(), nullptr);
    EXPECT_EQ(t.data.GetAnchorItem(), nullptr);
    EXPECT_EQ(t.data.GetFirstItem(), nullptr);
    // With no items left there is nothing to focus.
    EXPECT_EQ(t.data.EnsureFocusedItem(), nullptr);
}

TEST(BXReportCtrlDataTest, SortChildrenRelinksNeighbours)
{
    BXReportCtrlData data;
    for (const BXChar* text : {u"pear", u"Apple", u"fig", u"banana"})
        data.AddItem(text);
    // The sort ignores case, so "Apple" stays first.
    data.SortChildren(nullptr);
    EXPECT_EQ(Texts(data.GetRoot()), "Apple,banana,fig,pear");
    std::string backwards;
    // Walking backwards through GetPrevious checks that Swap relinked both neighbour pointers, not
    // only the order of the vector.
    for (Item* item = data.GetRoot()->GetLastChild(); item != nullptr; item = item->GetPrevious())
        backwards += char(item->GetText()[0]);
    EXPECT_EQ(backwards, "pfbA");
}

} // namespace
