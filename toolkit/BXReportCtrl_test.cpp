/*
 * Tests the report control's mouse, keyboard, scrolling, refill and painting behaviour.
 * CFixtureList builds a check-box tree with group checks, tree style and leaf indent, holding
 * Audio (MP3, Ogg) and Video (AVI), and counts its fills. Each test gets a fresh list placed at
 * (10, 10, 310, 210). Clicks aim at the centre of a row part, which At finds from the layout in
 * host coordinates. Type-ahead is driven by calling the timer handler directly, and paint results
 * are read from rendered pixels.
 */
#include "BXReportCtrl.h"

#include "BXButton.h"
#include "BXControlsTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Item = BXReportCtrlItem;

// Audio (MP3, Ogg) and Video (AVI) in a check-box tree whose items with children are groups.
class CFixtureList : public BXReportCtrl {
public:
    Item* audio = nullptr;
    Item* mp3 = nullptr;
    Item* ogg = nullptr;
    Item* video = nullptr;
    Item* avi = nullptr;
    // Counts FillItems calls, so a test can prove that Refill rebuilt the items.
    int fills = 0;

    // Options are set in the constructor, so they are in force before the first fill.
    CFixtureList()
    {
        Options options;
        options.checkBoxes = true;
        options.groupChecks = true;
        options.treeStyle = true;
        options.leafIndent = true;
        SetOptions(options);
    }

    // Called for each Refill; the item pointers are reassigned each time to the newly built items.
    void FillItems() override
    {
        ++fills;
        audio = AddItem(u"Audio");
        mp3 = AddItem(u"MP3", audio);
        ogg = AddItem(u"Ogg", audio);
        video = AddItem(u"Video");
        avi = AddItem(u"AVI", video);
    }
};

struct CActivations : BXWndEvents {
    std::vector<Item*> items;
    // The activated item travels in the event's first argument.
    void OnActivate(const BXWndEvent& event) { items.push_back(reinterpret_cast<Item*>(event.m_arg1)); }
};

// The list at (10, 10, 310, 210); with the test skin's 16-pixel lines a row is 20 high.
class BXReportCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.m_created);
        m_list = m_fixture.m_host->CreateChild<CFixtureList>();
        // The first Refill creates the items; the list starts with nothing focused and nothing
        // expanded.
        m_list->Refill();
        m_list->SetWindowPos(RECT{10, 10, 310, 210}, SWP_SHOWWINDOW);
        // Every coordinate in the tests depends on this 20-pixel row height.
        ASSERT_EQ(m_list->GetRowHeight(), 20);
    }

    // Centre of a part of the item's row, in host coordinates.
    POINT At(Item* item, BXReportCtrlLayout::RowPart part)
    {
        // The hit test is made before reading the parts and its result is dropped; the scroll test
        // does the same before it reads the scroll bar.
        m_list->HitTestItem(POINT{0, 0});
        const BXReportCtrlLayout::RowParts parts = m_list->GetRowParts(item);
        const BXRect& r = part == BXReportCtrlLayout::RowPart::Expander ? parts.expander
                          : part == BXReportCtrlLayout::RowPart::Check  ? parts.check
                                                                        : parts.text;
        // Centre of the part's rectangle, which is used as host coordinates.
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Click(POINT p) { m_fixture.Click(p.x, p.y); }

    BXControlHostFixture m_fixture;
    BXTypedWndPtr<CFixtureList> m_list;
};

TEST_F(BXReportCtrlTest, GainingFocusWithoutAFocusedItemFocusesTheFirst)
{
    // A button added to the host can hold the focus, so the list is not focused until SetFocus
    // below.
    m_fixture.m_host->CreateButton(BXString(u"Before"));
    ASSERT_EQ(m_list->GetFocusedItem(), nullptr);
    m_list->SetFocus();
    ASSERT_TRUE(m_list->HasFocus());
    EXPECT_EQ(m_list->GetFocusedItem(), m_list->audio);
    m_fixture.Key(VK_DOWN);
    // Audio is collapsed, so Down skips its children and lands on Video.
    EXPECT_EQ(m_list->GetFocusedItem(), m_list->video);
    m_fixture.Key(VK_SPACE);
    // Space checks the focused Video; through group checks its only child AVI becomes checked.
    EXPECT_EQ(m_list->avi->GetCheckState(), Item::kChecked);
}

TEST_F(BXReportCtrlTest, PressOnTheCheckPictureTogglesOnceAndSelectsNothing)
{
    Click(At(m_list->audio, BXReportCtrlLayout::RowPart::Check));
    EXPECT_EQ(m_list->mp3->GetCheckState(), Item::kChecked);
    EXPECT_EQ(m_list->ogg->GetCheckState(), Item::kChecked);
    // A press on the check picture toggles the check but leaves the selection alone; the item is
    // still recorded as pressed.
    EXPECT_FALSE(m_list->audio->IsSelected());
    EXPECT_EQ(m_list->GetPressedItem(), m_list->audio);
    Click(At(m_list->audio, BXReportCtrlLayout::RowPart::Check));
    EXPECT_EQ(m_list->mp3->GetCheckState(), Item::kUnchecked);
    // The group's check is derived from its children, so it follows them back to unchecked.
    EXPECT_EQ(m_list->GetCheck(m_list->audio), Item::kUnchecked);

    // Two quick presses on the picture toggle twice, and activate nothing.
    CActivations log;
    m_list->OnEvent<&CActivations::OnActivate>(BXReportCtrl::kActivateEvent, &log);
    const POINT p = At(m_list->video, BXReportCtrlLayout::RowPart::Check);
    Click(p);
    // The first click checks Video's group; the double-click message toggles it back, so AVI ends
    // unchecked and nothing is activated.
    m_fixture.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    m_fixture.Send(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    EXPECT_EQ(m_list->avi->GetCheckState(), Item::kUnchecked);
    EXPECT_TRUE(log.items.empty());
}

TEST_F(BXReportCtrlTest, ExpanderTogglesAndTextSelectsThenToggles)
{
    // The expander expands the row without selecting it.
    Click(At(m_list->audio, BXReportCtrlLayout::RowPart::Expander));
    EXPECT_TRUE(m_list->audio->IsExpanded());
    EXPECT_FALSE(m_list->audio->IsSelected());

    // Partly checked category: its check box checks all its entries.
    Click(At(m_list->ogg, BXReportCtrlLayout::RowPart::Check));
    // Only Ogg is checked, so the Audio group is partly checked.
    EXPECT_EQ(m_list->GetCheck(m_list->audio), Item::kPartlyChecked);
    // A click on a partly checked group checks all of its entries.
    Click(At(m_list->audio, BXReportCtrlLayout::RowPart::Check));
    EXPECT_EQ(m_list->mp3->GetCheckState(), Item::kChecked);

    Click(At(m_list->video, BXReportCtrlLayout::RowPart::Text));
    EXPECT_EQ(m_list->GetSelectedItems(), std::vector<Item*>{m_list->video});
    EXPECT_FALSE(m_list->video->IsExpanded());
    EXPECT_EQ(m_list->avi->GetCheckState(), Item::kUnchecked); // the text is no check box
    // A second click on the text of an already selected row toggles its expansion.
    Click(At(m_list->video, BXReportCtrlLayout::RowPart::Text));
    EXPECT_TRUE(m_list->video->IsExpanded());

    // A press that ends on another row is no click; one below the rows changes nothing.
    const POINT from = At(m_list->mp3, BXReportCtrlLayout::RowPart::Text);
    const POINT to = At(m_list->ogg, BXReportCtrlLayout::RowPart::Text);
    m_fixture.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    // Pressed on MP3 but released on Ogg, so no click is seen and the selection stays.
    m_fixture.Send(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    EXPECT_EQ(m_list->GetSelectedItems(), std::vector<Item*>{m_list->video});
    // Five rows of 20 from y 10 end at y 110, so y 200 is below every row.
    m_fixture.Click(100, 200);
    EXPECT_EQ(m_list->GetSelectedItems(), std::vector<Item*>{m_list->video});
}

TEST_F(BXReportCtrlTest, EnterAndDoubleClickActivate)
{
    CActivations log;
    m_list->OnEvent<&CActivations::OnActivate>(BXReportCtrl::kActivateEvent, &log);
    m_list->SetFocus();
    // The control claims Enter, so the dialog does not take it for its default button.
    EXPECT_TRUE(m_list->WantsDialogKey(VK_RETURN));
    // Gaining the focus put it on the first item, so Enter activates Audio.
    m_fixture.Key(VK_RETURN);
    const POINT p = At(m_list->video, BXReportCtrlLayout::RowPart::Text);
    m_fixture.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    // Enter activates Audio, then the double-click activates Video, in that order.
    EXPECT_EQ(log.items, (std::vector<Item*>{m_list->audio, m_list->video}));
}

TEST_F(BXReportCtrlTest, TypedLettersSearchUntilTheTypingRests)
{
    m_list->SetExpanded(m_list->audio, BXReportCtrlData::kExpand, false);
    m_list->SetFocus();
    m_fixture.Char(u'o');
    // No top-level item starts with o, so the search goes into expanded Audio and finds Ogg.
    EXPECT_EQ(m_list->GetFocusedItem(), m_list->ogg); // deeper match: nothing at the top level
    EXPECT_TRUE(m_list->GetTypeAhead().IsRunning());
    // Enough timer ticks to reach the idle limit end the running search.
    for (int32_t ms = 0; ms < BXReportCtrlTypeAhead::kIdleLimitMs; ms += BXReportCtrlTypeAhead::kTickMs)
        m_list->OnTimer(BXReportCtrlTypeAhead::kTimerId);
    EXPECT_FALSE(m_list->GetTypeAhead().IsRunning());
    m_fixture.Char(u'v');
    // The search starts afresh with v and matches Video at the top level.
    EXPECT_EQ(m_list->GetFocusedItem(), m_list->video); // shallower match
    // Space belongs to the check box, not to the search.
    m_fixture.Key(VK_SPACE);
    m_fixture.Char(u' ');
    // The space character is not appended to the search text, which stays "v".
    EXPECT_EQ(m_list->GetTypeAhead().GetText(), BXString(u"v"));
    EXPECT_EQ(m_list->avi->GetCheckState(), Item::kChecked);
}

TEST_F(BXReportCtrlTest, ScrollBarShowsWhileTheRowsDoNotFit)
{
    // A height of 60 gives room for exactly three 20-pixel rows.
    m_list->SetWindowPos(RECT{10, 10, 310, 70}, SWP_SHOWWINDOW); // three rows
    m_list->HitTestItem(POINT{0, 0});
    BXScrollbar* bar = m_list->GetScrollbar();
    ASSERT_NE(bar, nullptr);
    // With both groups collapsed only two rows exist, so they fit and no bar is shown.
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(m_list->GetViewRect().right, 310);

    m_list->SetExpanded(m_list->audio, BXReportCtrlData::kExpand, false);
    m_list->SetExpanded(m_list->video, BXReportCtrlData::kExpand, false);
    m_list->SetFocus();
    // End moves the focus to the last item, AVI, which scrolls it into view.
    m_fixture.Key(VK_END);
    m_fixture.Render();
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(m_list->GetViewRect().right, bar->GetRect().left);
    // Five rows make 100 pixels against a 60-pixel view, so the last row is fully shown at scroll
    // 100 - 60 = 40.
    EXPECT_EQ(m_list->GetScrollPos(), 40); // five rows, the last in view
    EXPECT_EQ(bar->GetPos(), 40);
    // Host y 60 is list y 50, plus the scroll of 40 gives 90, in the fifth row (80 to 100): AVI.
    EXPECT_EQ(m_list->HitTestItem(POINT{100, 60}).item, m_list->avi);

    // The bar scrolls the rows back.
    EXPECT_TRUE(bar->ScrollTo(0));
    EXPECT_EQ(m_list->GetScrollPos(), 0);
    // At scroll 0, host y 20 is list y 10, in the first row, Audio.
    EXPECT_EQ(m_list->HitTestItem(POINT{100, 20}).item, m_list->audio);

    m_list->SetExpanded(m_list->audio, BXReportCtrlData::kCollapse, false);
    m_fixture.Render();
    // With Audio collapsed, the three rows Audio, Video and AVI fit the 60 pixels again, so the
    // bar hides and the view regains its full width.
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(m_list->GetViewRect().right, 310);
}

TEST_F(BXReportCtrlTest, RefillKeepsExpansionAndFocus)
{
    m_list->SetExpanded(m_list->video, BXReportCtrlData::kExpand, false);
    // Selecting AVI also makes it the focused item, which the refill must keep.
    m_list->Select(m_list->avi, true, false);
    m_list->Refill();
    EXPECT_EQ(m_list->fills, 2);
    EXPECT_TRUE(m_list->video->IsExpanded());
    EXPECT_FALSE(m_list->audio->IsExpanded());
    // The refill rebuilt the items, yet the expanded state and the focus carry over to the new
    // items.
    EXPECT_EQ(m_list->GetFocusedItem(), m_list->avi);
}

TEST_F(BXReportCtrlTest, DrawsTheCheckPictureOfEachStateAfterTheUpdate)
{
    BXTestSolidSkin& skin = m_fixture.m_tools.m_skin;
    // The test skin fills each named image with a solid colour, so a sampled pixel tells which
    // picture was drawn.
    skin.AddImage(u"Tree", u"Unchecked", RGB(0, 200, 0));
    skin.AddImage(u"Tree", u"Checked", RGB(200, 0, 0));
    skin.AddImage(u"Tree", u"GrayedCheck", RGB(0, 0, 200));
    skin.AddImage(u"Tree", u"ExpandButton", RGB(200, 200, 0));
    m_list->SetExpanded(m_list->audio, BXReportCtrlData::kExpand, false);
    // The paint runs the pending check update first, so Audio already shows as partly checked.
    m_list->SetCheck(m_list->mp3, Item::kChecked); // no update yet: the paint runs it

    int32_t width = 0;
    const std::vector<uint32_t> pixels = m_fixture.Render(&width);
    ASSERT_FALSE(pixels.empty());
    auto colourAt = [&](Item* item, BXReportCtrlLayout::RowPart part) {
        const POINT p = At(item, part);
        // Rendered pixels are stored row by row, so a point's index is y times the width plus x.
        return pixels[size_t(p.y) * size_t(width) + size_t(p.x)];
    };
    EXPECT_EQ(colourAt(m_list->audio, BXReportCtrlLayout::RowPart::Check), RGB(0, 0, 200));
    EXPECT_EQ(colourAt(m_list->mp3, BXReportCtrlLayout::RowPart::Check), RGB(200, 0, 0));
    EXPECT_EQ(colourAt(m_list->ogg, BXReportCtrlLayout::RowPart::Check), RGB(0, 200, 0));
    EXPECT_EQ(colourAt(m_list->audio, BXReportCtrlLayout::RowPart::Expander), RGB(200, 200, 0));
}

} // namespace
