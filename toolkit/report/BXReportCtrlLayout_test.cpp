/*
 * Tests row placement, row parts, hit testing and scrolling on a layout with check boxes. Audio is
 * expanded over MP3 and Ogg, and Video follows. ScaleLength is not overridden there, so the size
 * constants are used directly as pixels.
 */
#include "BXReportCtrlLayout.h"

#include <gtest/gtest.h>

namespace {

using Item = BXReportCtrlItem;
using Part = BXReportCtrlLayout::RowPart;

// Rows of 20 pixels in a view at (10, 100) that shows three rows.
struct CLaidOut {
    BXReportCtrlLayout layout;
    Item* audio;
    Item* mp3;
    Item* ogg;
    Item* video;

    explicit CLaidOut(bool leafIndent = true)
    {
        BXReportCtrlData::Options options;
        options.checkBoxes = true;
        options.treeStyle = true;
        options.leafIndent = leafIndent;
        layout.SetOptions(options);
        audio = layout.AddItem(u"Audio");
        mp3 = layout.AddItem(u"MP3", audio);
        ogg = layout.AddItem(u"Ogg", audio);
        video = layout.AddItem(u"Video");
        layout.SetExpanded(audio, BXReportCtrlData::kExpand, false);
        layout.SetRowHeight(20);
        // The view is 60 high, so it shows 3 of the 4 rows; the content is 80 high and can scroll
        // from 0 to 20.
        layout.SetViewRect(BXRect{10, 100, 310, 160});
        layout.PlaceRows();
    }
};

TEST(BXReportCtrlLayoutTest, RowPartsFollowEachOther)
{
    CLaidOut t;
    const BXReportCtrlLayout::RowParts top = t.layout.GetRowParts(t.audio);
    EXPECT_EQ(top.expander.left, 10);
    // The check starts right after Audio's 16-pixel expander, and the text starts after the check
    // and the gap.
    EXPECT_EQ(top.expander.top, 102); // 16 high, centred in 20
    EXPECT_EQ(top.check.left, 26);
    EXPECT_EQ(top.text.left, 46); // check 16 and a gap of 4

    const BXReportCtrlLayout::RowParts entry = t.layout.GetRowParts(t.mp3);
    EXPECT_EQ(entry.expander.right, entry.expander.left); // no expander of its own
    EXPECT_EQ(entry.check.left, 10 + 16 + 16);            // indent, then the expander's room
    // MP3 is the second row: the view top of 100 plus one row of 20.
    EXPECT_EQ(t.mp3->GetRowRect().top, 120);

    CLaidOut flat(false);
    // Without leafIndent, a leaf gets no expander room, only its indent.
    EXPECT_EQ(flat.layout.GetRowParts(flat.mp3).check.left, 10 + 16);
}

TEST(BXReportCtrlLayoutTest, HitsTellTheItemAndThePart)
{
    CLaidOut t;
    struct Case {
        int32_t x;
        int32_t y;
        Item* CLaidOut::*item;
        Part part;
    };
    // x 30 on MP3's row lies between 26 and 42, the room kept for an expander MP3 does not have.
    const Case cases[] = {
        {12, 110, &CLaidOut::audio, Part::Expander}, {30, 110, &CLaidOut::audio, Part::Check},
        {200, 110, &CLaidOut::audio, Part::Text},    {45, 130, &CLaidOut::mp3, Part::Check},
        {30, 130, &CLaidOut::mp3, Part::Indent}, // the room of an expander it does not have
        {70, 150, &CLaidOut::ogg, Part::Text},
    };
    for (const Case& c : cases) {
        const BXReportCtrlLayout::Hit hit = t.layout.HitTestRow(c.x, c.y);
        EXPECT_EQ(hit.item, t.*c.item) << c.x << "," << c.y;
        EXPECT_EQ(hit.part, c.part) << c.x << "," << c.y;
    }
    // Outside the view, and below the last row.
    EXPECT_EQ(t.layout.HitTestRow(5, 110).item, nullptr);
    t.layout.SetExpanded(t.audio, BXReportCtrlData::kCollapse, false);
    // After collapsing, only Audio and Video remain, so y 150, the third row, hits nothing.
    EXPECT_EQ(t.layout.HitTestRow(100, 150).item, nullptr);
}

TEST(BXReportCtrlLayoutTest, ScrollingKeepsTheFocusedRowInView)
{
    CLaidOut t;
    EXPECT_EQ(t.layout.GetPageRows(), 3);
    t.layout.Select(t.video, true, true); // the fourth row
    // Selecting the fourth row scrolls by one row, so its bottom meets the view's bottom.
    EXPECT_EQ(t.layout.GetScrollPos(), 20);
    EXPECT_EQ(t.layout.HitTestRow(100, 150).item, t.video);
    t.layout.Select(t.audio, true, true);
    EXPECT_EQ(t.layout.GetScrollPos(), 0);
    // 500 is clamped to the largest scroll of 20. The call answers true because the position moved
    // from 0.
    EXPECT_TRUE(t.layout.SetScrollPos(500));
    EXPECT_EQ(t.layout.GetScrollPos(), 20); // four rows in a view of three
    EXPECT_FALSE(t.layout.SetScrollPos(20));
}

} // namespace
