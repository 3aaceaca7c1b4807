/*
 * Tests the key handling on a fixed tree of three categories, where only Audio starts expanded, so
 * the visible rows are Audio, MP3, Ogg, WAV, Image and Video. Each test builds a fresh CKeysTree,
 * picks the starting item with a plain Select, sends keys through the Key helper and then checks
 * the focus, the selection, the expansion or the check states. The table test also requires that a
 * plain key leaves the target as the only selected item.
 */
#include "BXReportCtrlKeys.h"

#include <gtest/gtest.h>

namespace {

using Item = BXReportCtrlItem;

// Audio (MP3, Ogg, WAV), Image (PNG), Video (AVI); Audio expanded.
struct CKeysTree {
    BXReportCtrlData data;
    Item* audio;
    Item* mp3;
    Item* ogg;
    Item* wav;
    Item* image;
    Item* png;
    Item* video;
    Item* avi;

    // checkBoxes is true by default; passing false lets Space fall through to selection and
    // expansion. groupChecks is set so that checking a category reaches its entries, as the Space
    // test expects.
    explicit CKeysTree(bool checkBoxes = true)
    {
        BXReportCtrlData::Options options;
        options.checkBoxes = checkBoxes;
        options.groupChecks = true;
        data.SetOptions(options);
        audio = data.AddItem(u"Audio");
        mp3 = data.AddItem(u"MP3", audio);
        ogg = data.AddItem(u"Ogg", audio);
        wav = data.AddItem(u"WAV", audio);
        image = data.AddItem(u"Image");
        png = data.AddItem(u"PNG", image);
        video = data.AddItem(u"Video");
        avi = data.AddItem(u"AVI", video);
        data.SetExpanded(audio, BXReportCtrlData::kExpand, false);
        // Settles the changes made while building the tree before any key is sent.
        data.HandlePendingChanges();
    }

    // The default pageRows of 3 is what the paging cases are built on.
    bool Key(BXReportKey key, bool ctrl = false, bool shift = false, int32_t pageRows = 3)
    {
        return BXReportCtrlKeys::HandleKey(data, key, ctrl, shift, pageRows);
    }
};

TEST(BXReportCtrlKeysTest, MovesAmongVisibleItems)
{
    struct Case {
        const char* name;
        BXReportKey key;
        // Pointers to members let each case name items of the tree that the loop builds anew.
        Item* CKeysTree::*from;
        Item* CKeysTree::*to;
    };
    // Paging traces: PageDown from Image finds only Video before the end, so it stops there.
    // PageUp from Image steps through WAV and Ogg to MP3.
    const Case cases[] = {
        {"down into an expanded branch", BXReportKey::Down, &CKeysTree::audio, &CKeysTree::mp3},
        {"down out of a branch", BXReportKey::Down, &CKeysTree::wav, &CKeysTree::image},
        {"down skips a collapsed branch", BXReportKey::Down, &CKeysTree::image, &CKeysTree::video},
        {"up into the last row of a branch", BXReportKey::Up, &CKeysTree::image, &CKeysTree::wav},
        {"up to the parent", BXReportKey::Up, &CKeysTree::mp3, &CKeysTree::audio},
        {"page down by the view's rows", BXReportKey::PageDown, &CKeysTree::audio, &CKeysTree::wav},
        {"page down stops at the end", BXReportKey::PageDown, &CKeysTree::image, &CKeysTree::video},
        {"page up by the view's rows", BXReportKey::PageUp, &CKeysTree::image, &CKeysTree::mp3},
        {"home", BXReportKey::Home, &CKeysTree::video, &CKeysTree::audio},
        {"end", BXReportKey::End, &CKeysTree::mp3, &CKeysTree::video},
        {"left on an entry goes to its category", BXReportKey::Left, &CKeysTree::ogg, &CKeysTree::audio},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so no selection or expansion carries over from the case
        // before.
        CKeysTree t;
        t.data.Select(t.*c.from, true, false);
        EXPECT_TRUE(t.Key(c.key)) << c.name;
        EXPECT_EQ(t.data.GetFocusedItem(), t.*c.to) << c.name;
        EXPECT_EQ(t.data.GetSelectedItems(), std::vector<Item*>{t.*c.to}) << c.name;
    }
}

TEST(BXReportCtrlKeysTest, EndDescendsIntoAnExpandedLastItem)
{
    CKeysTree t;
    // Expanding Video makes AVI the last visible row, so End goes past Video to it.
    t.data.SetExpanded(t.video, BXReportCtrlData::kExpand, false);
    t.data.Select(t.audio, true, false);
    EXPECT_TRUE(t.Key(BXReportKey::End));
    EXPECT_EQ(t.data.GetFocusedItem(), t.avi);
}

TEST(BXReportCtrlKeysTest, CtrlMovesOnlyTheFocusAndShiftExtends)
{
    CKeysTree t;
    t.data.Select(t.audio, true, false);
    // Ctrl+Down moves the focus to MP3 while Audio stays the only selected item.
    EXPECT_TRUE(t.Key(BXReportKey::Down, true, false));
    EXPECT_EQ(t.data.GetFocusedItem(), t.mp3);
    EXPECT_EQ(t.data.GetSelectedItems(), std::vector<Item*>{t.audio});

    t.data.Select(t.mp3, true, false);
    // Two Shift+Down presses from MP3 extend through Ogg to WAV. Shift+Home then yields Audio and
    // MP3, so the range keeps its anchor at MP3 rather than at the moving focus.
    EXPECT_TRUE(t.Key(BXReportKey::Down, false, true));
    EXPECT_TRUE(t.Key(BXReportKey::Down, false, true));
    EXPECT_EQ(t.data.GetSelectedItems(), (std::vector<Item*>{t.mp3, t.ogg, t.wav}));
    EXPECT_TRUE(t.Key(BXReportKey::Home, false, true));
    EXPECT_EQ(t.data.GetSelectedItems(), (std::vector<Item*>{t.audio, t.mp3}));
}

TEST(BXReportCtrlKeysTest, LeftAndRight)
{
    CKeysTree t;
    t.data.Select(t.audio, true, false);
    // The first Left collapses Audio and keeps the focus on it. The second finds a top-level item,
    // so nothing happens. Right then expands it again.
    EXPECT_TRUE(t.Key(BXReportKey::Left)); // expanded: collapses
    EXPECT_FALSE(t.audio->IsExpanded());
    EXPECT_EQ(t.data.GetFocusedItem(), t.audio);
    EXPECT_FALSE(t.Key(BXReportKey::Left)); // collapsed top-level item: nothing
    EXPECT_EQ(t.data.GetFocusedItem(), t.audio);
    EXPECT_TRUE(t.Key(BXReportKey::Right));
    EXPECT_TRUE(t.audio->IsExpanded());
    t.data.Select(t.mp3, true, false);
    // MP3 has no children and none pending, so Right is unused.
    EXPECT_FALSE(t.Key(BXReportKey::Right)); // nothing to expand
}

TEST(BXReportCtrlKeysTest, SpaceTogglesTheCheckOfTheFocusedItem)
{
    CKeysTree t;
    t.data.Select(t.ogg, true, false);
    // Ogg starts unchecked, so one Space checks it.
    EXPECT_TRUE(t.Key(BXReportKey::Space));
    EXPECT_EQ(t.ogg->GetCheckState(), Item::kChecked);
    // On a category it sets every entry, and again clears them all, with no update between.
    t.data.Select(t.audio, true, false);
    // Ogg is already checked here, yet the first press still checks all three entries rather than
    // clearing them.
    EXPECT_TRUE(t.Key(BXReportKey::Space));
    for (Item* entry : {t.mp3, t.ogg, t.wav})
        EXPECT_EQ(entry->GetCheckState(), Item::kChecked);
    EXPECT_TRUE(t.Key(BXReportKey::Space));
    for (Item* entry : {t.mp3, t.ogg, t.wav})
        EXPECT_EQ(entry->GetCheckState(), Item::kUnchecked);
}

TEST(BXReportCtrlKeysTest, SpaceWithoutCheckBoxesExpandsOrTogglesTheSelection)
{
    // Without check boxes, Space takes the selection and expansion paths.
    CKeysTree t(false);
    t.data.Select(t.image, true, false);
    // Image is a collapsed branch, so a plain Space expands it and leaves its check state alone.
    EXPECT_TRUE(t.Key(BXReportKey::Space));
    EXPECT_TRUE(t.image->IsExpanded());
    EXPECT_EQ(t.image->GetCheckState(), Item::kUnchecked);
    // Ctrl+Space flips the selection, so the selected Image becomes unselected.
    EXPECT_TRUE(t.Key(BXReportKey::Space, true));
    EXPECT_FALSE(t.image->IsSelected());
}

TEST(BXReportCtrlKeysTest, NoFocusedItemUsesNoKeyButHomeAndEnd)
{
    CKeysTree t;
    // A fresh tree has no focused item, so each of these keys answers false.
    for (BXReportKey key : {BXReportKey::Up, BXReportKey::Down, BXReportKey::Space, BXReportKey::Left,
                            BXReportKey::Right, BXReportKey::PageDown})
        EXPECT_FALSE(t.Key(key)) << int(key);
    // The control focuses the first item when it gains the focus; then the keys work.
    EXPECT_EQ(t.data.EnsureFocusedItem(), t.audio);
    EXPECT_TRUE(t.Key(BXReportKey::Down));
    EXPECT_EQ(t.data.GetFocusedItem(), t.mp3);

    // Data with no items has no first item, so even Home is unused and nothing can take the focus.
    BXReportCtrlData empty;
    EXPECT_FALSE(BXReportCtrlKeys::HandleKey(empty, BXReportKey::Home, false, false, 1));
    EXPECT_EQ(empty.EnsureFocusedItem(), nullptr);
}

} // namespace
