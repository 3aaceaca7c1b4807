/*
 * Tests type-ahead on a tree where Media is expanded and Movies is collapsed, so the visible rows
 * are Media, Matroska, MIDI, MP3, Music and Movies. The Type helper feeds a string one character
 * at a time and answers the last match. Rest simulates the timer by calling Tick once per kTickMs.
 */
#include "BXReportCtrlTypeAhead.h"

#include <gtest/gtest.h>

namespace {

using Item = BXReportCtrlItem;

// Media (expanded: Matroska, MIDI, MP3), Music, Movies (collapsed: Motion JPEG).
struct CSearchTree {
    BXReportCtrlData data;
    BXReportCtrlTypeAhead typeAhead;
    Item* media;
    Item* matroska;
    Item* midi;
    Item* mp3;
    Item* music;
    Item* movies;
    Item* motion;

    CSearchTree()
    {
        media = data.AddItem(u"Media");
        matroska = data.AddItem(u"Matroska", media);
        midi = data.AddItem(u"MIDI", media);
        mp3 = data.AddItem(u"MP3", media);
        music = data.AddItem(u"Music");
        movies = data.AddItem(u"Movies");
        motion = data.AddItem(u"Motion JPEG", movies);
        data.SetExpanded(media, BXReportCtrlData::kExpand, false);
    }

    Item* Type(const char* text)
    {
        Item* match = nullptr;
        for (const char* c = text; *c != 0; ++c)
            match = typeAhead.Type(data, BXChar(*c));
        return match;
    }

    void Rest(int32_t ms)
    {
        // Rest of kIdleLimitMs gives 25 ticks and ends the search; one tick less leaves it
        // running.
        for (int32_t waited = 0; waited < ms; waited += BXReportCtrlTypeAhead::kTickMs)
            typeAhead.Tick();
    }
};

TEST(BXReportCtrlTypeAheadTest, SameLetterAgainWithinTheIdleTimeSearchesBothLetters)
{
    CSearchTree t;
    t.data.Select(t.matroska, true, false);
    EXPECT_EQ(t.Type("m"), t.midi); // one letter: moves on, same depth first
    // One tick short of the limit, so the next m joins the text instead of starting a new one.
    t.Rest(BXReportCtrlTypeAhead::kIdleLimitMs - BXReportCtrlTypeAhead::kTickMs);
    ASSERT_TRUE(t.typeAhead.IsRunning());
    // A failed match leaves the focus and selection where they were, although the text still
    // grows.
    EXPECT_EQ(t.Type("m"), nullptr); // "mm" matches nothing
    EXPECT_EQ(t.typeAhead.GetText(), BXString(u"mm"));
    EXPECT_EQ(t.data.GetFocusedItem(), t.midi);
}

TEST(BXReportCtrlTypeAheadTest, SameLetterAfterTheIdleTimeMovesOn)
{
    CSearchTree t;
    t.data.Select(t.matroska, true, false);
    EXPECT_EQ(t.Type("m"), t.midi);
    t.Rest(BXReportCtrlTypeAhead::kIdleLimitMs);
    EXPECT_FALSE(t.typeAhead.IsRunning());
    EXPECT_EQ(t.typeAhead.GetIdleTime(), -1);
    // A fresh single m moves on from MIDI, and MP3 is the next match at the same depth.
    EXPECT_EQ(t.Type("m"), t.mp3);
    t.Rest(BXReportCtrlTypeAhead::kIdleLimitMs);
    // Past the last entry the search wraps, passing the shallower matches for the first entry.
    EXPECT_EQ(t.Type("m"), t.matroska);
    EXPECT_EQ(t.data.GetSelectedItems(), std::vector<Item*>{t.matroska});
}

TEST(BXReportCtrlTypeAheadTest, LongerTextsSearchFromTheFocusedItemItself)
{
    CSearchTree t;
    t.data.Select(t.music, true, false);
    // The first m moves on from Music to Movies at the same depth. mu then searches from Movies,
    // which fails, and wraps round to Music.
    EXPECT_EQ(t.Type("mu"), t.music);
    t.Rest(BXReportCtrlTypeAhead::kIdleLimitMs);
    EXPECT_EQ(t.Type("mat"), t.matroska); // only a deeper match exists
}

TEST(BXReportCtrlTypeAheadTest, CollapsedBranchesOnlyWhenExpandingWhileSearching)
{
    CSearchTree t;
    t.data.Select(t.midi, true, false);
    // Motion JPEG is hidden under the collapsed Movies, so only visible rows are searched and none
    // matches.
    EXPECT_EQ(t.Type("mot"), nullptr);
    t.Rest(BXReportCtrlTypeAhead::kIdleLimitMs);

    BXReportCtrlData::Options options;
    options.expandWhileSearching = true;
    t.data.SetOptions(options);
    // Now every item is searched, and revealing the match expands Movies.
    EXPECT_EQ(t.Type("mot"), t.motion);
    EXPECT_TRUE(t.movies->IsExpanded());
    EXPECT_EQ(t.data.GetFocusedItem(), t.motion);
}

TEST(BXReportCtrlTypeAheadTest, ShallowerMatchWhenNoneAtTheSameDepthOrDeeper)
{
    CSearchTree t;
    t.data.SetExpanded(t.media, BXReportCtrlData::kCollapse, false);
    t.data.SetExpanded(t.movies, BXReportCtrlData::kExpand, false);
    t.data.Select(t.motion, true, false);
    // Motion JPEG is the deeper focused item. Music is the only match, and it is shallower, so it
    // is taken as the last resort.
    EXPECT_EQ(t.Type("mu"), t.music);
}

TEST(BXReportCtrlTypeAheadTest, NoFocusStartsAtTheFirstItem)
{
    CSearchTree t;
    // No focus: the search starts at the first item and prefers depth 0, so Media matches first.
    EXPECT_EQ(t.Type("m"), t.media);
    BXReportCtrlData empty;
    BXReportCtrlTypeAhead typeAhead;
    // Data with no items gives no match, but the search still runs with the typed text.
    EXPECT_EQ(typeAhead.Type(empty, u'x'), nullptr);
    EXPECT_TRUE(typeAhead.IsRunning());
}

} // namespace
