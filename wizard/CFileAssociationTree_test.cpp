/*
 * Tests the tree against small lists shaped like the database. It covers which categories and
 * entries show and in what order, the starting checks, a category's derived state, the three
 * buttons, and what Collect returns.
 */
#include "CFileAssociationTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::u16string>;

BXStringArray Array(const Strings& items)
{
    BXStringArray array;
    for (const std::u16string& item : items)
        array.Add(BXString(item.c_str()));
    return array;
}

Strings Items(const BXStringArray& array)
{
    Strings items;
    for (int i = 0; i < array.GetCount(); ++i)
        items.emplace_back(array[i].View());
    return items;
}

// Category lists shaped like the demo database: an entry with two
// extensions, an unsupported one, and a category left with nothing.
std::vector<BXStringArray> Lists()
{
    // Data holds only an unsupported entry and Other holds nothing, so both categories are hidden.
    // Tracker Module is missing from Supported.
    return {Array({u"Ogg Vorbis (ogg;oga)", u"MPEG Audio (mp3,mp2)", u"wav", u"Tracker Module (mod,xm)",
                   u"aac Audio (aac)"}),
            Array({u"PNG Image (png)"}),
            Array({u"Matroska (mkv;mka)", u"AVI Video (avi)"}),
            Array({u"Video CD Data (dat)"}),
            Array({u"M3U Playlist (m3u,m3u8)"}),
            Array({})};
}

BXStringArray Supported()
{
    return Array({u"Ogg Vorbis (ogg;oga)", u"MPEG Audio (mp3,mp2)", u"wav", u"aac Audio (aac)", u"PNG Image (png)",
                  u"Matroska (mkv;mka)", u"AVI Video (avi)", u"M3U Playlist (m3u,m3u8)"});
}

CFileAssociationTree Filled(const Strings& associated = {})
{
    const BXStringArray on = Array(associated);
    CFileAssociationTree tree;
    // An extension answers checked when it is in associated, ignoring case.
    tree.Fill(Lists(), Supported(), BXStringArray(),
              [&](const BXString& extension) { return on.Find(extension.GetString(), false) >= 0; });
    return tree;
}

Strings EntryTexts(const CFileTypeCategory& category)
{
    Strings texts;
    for (const CFileTypeEntry& entry : category.entries)
        texts.emplace_back(entry.text.View());
    return texts;
}

} // namespace

TEST(FileAssociationTree, ShowsNonEmptyCategoriesInOrderWithSupportedEntriesSortedByText)
{
    const CFileAssociationTree tree = Filled();
    const auto& categories = tree.Categories();
    // Six lists give four shown categories because Data and Other end up empty.
    ASSERT_EQ(categories.size(), 4u);
    EXPECT_EQ(std::u16string(categories[0].name.View()), u"Audio");
    EXPECT_EQ(std::u16string(categories[1].name.View()), u"Image");
    EXPECT_EQ(std::u16string(categories[2].name.View()), u"Video");
    EXPECT_EQ(std::u16string(categories[3].name.View()), u"Playlists");
    // Case is ignored in the order; the unsupported module entry is gone.
    EXPECT_EQ(EntryTexts(categories[0]),
              (Strings{u"aac Audio (aac)", u"MPEG Audio (mp3,mp2)", u"Ogg Vorbis (ogg;oga)", u"wav"}));
    EXPECT_EQ(EntryTexts(categories[2]), (Strings{u"AVI Video (avi)", u"Matroska (mkv;mka)"}));
    // An entry's extensions keep their order in its text, mp3 before mp2.
    EXPECT_EQ(Items(categories[0].entries[1].extensions), (Strings{u"mp3", u"mp2"}));
}

TEST(FileAssociationTree, ExcludedExtensionsDropTheirEntriesAndCanEmptyACategory)
{
    CFileAssociationTree tree;
    // MP2 drops MPEG Audio though the entry spells it mp2, and png empties Image, so Video moves
    // to index 1.
    tree.Fill(Lists(), Supported(), Array({u"MP2", u"png"}), nullptr);
    ASSERT_EQ(tree.Categories().size(), 3u);
    EXPECT_EQ(EntryTexts(tree.Categories()[0]), (Strings{u"aac Audio (aac)", u"Ogg Vorbis (ogg;oga)", u"wav"}));
    EXPECT_EQ(std::u16string(tree.Categories()[1].name.View()), u"Video");
}

TEST(FileAssociationTree, AnEntryStartsCheckedWhenAnyOfItsExtensionsIsAssociated)
{
    const CFileAssociationTree tree = Filled({u"mp2", u"AVI"});
    const auto& audio = tree.Categories()[0].entries;
    // aac Audio sorts first and has no associated extension.
    EXPECT_FALSE(audio[0].checked);
    EXPECT_TRUE(audio[1].checked); // MPEG Audio through mp2 alone
    EXPECT_TRUE(tree.Categories()[2].entries[0].checked);
    // A checked entry gives all its extensions, so mp3 comes along with mp2.
    EXPECT_EQ(Items(tree.Collect()), (Strings{u"mp3", u"mp2", u"avi"}));
}

TEST(FileAssociationTree, CategoryStateFollowsItsEntries)
{
    CFileAssociationTree tree = Filled();
    EXPECT_EQ(tree.CategoryCheck(0), CFileTypeCheck::Unchecked);

    tree.SetCategoryCheck(0, true);
    EXPECT_EQ(tree.CategoryCheck(0), CFileTypeCheck::Checked);
    for (const CFileTypeEntry& entry : tree.Categories()[0].entries)
        EXPECT_TRUE(entry.checked);
    EXPECT_EQ(tree.CategoryCheck(1), CFileTypeCheck::Unchecked);

    // Entry 2 of the sorted audio list is Ogg Vorbis; unchecking it leaves three of four checked.
    tree.SetEntryCheck(0, 2, false);
    EXPECT_EQ(tree.CategoryCheck(0), CFileTypeCheck::PartlyChecked);

    tree.SetCategoryCheck(0, false);
    EXPECT_EQ(tree.CategoryCheck(0), CFileTypeCheck::Unchecked);
}

TEST(FileAssociationTree, ButtonsSetEveryEntryOrExactlyTheDefaults)
{
    CFileAssociationTree tree = Filled({u"ogg", u"png"});

    tree.CheckAll(true);
    // With everything checked, Collect follows shown order: categories in order, entries by sorted
    // text, extensions as written.
    EXPECT_EQ(Items(tree.Collect()), (Strings{u"aac", u"mp3", u"mp2", u"ogg", u"oga", u"wav", u"png", u"avi", u"mkv",
                                              u"mka", u"m3u", u"m3u8"}));
    tree.CheckAll(false);
    EXPECT_TRUE(Items(tree.Collect()).empty());
    for (size_t category = 0; category < tree.Categories().size(); ++category)
        EXPECT_EQ(tree.CategoryCheck(category), CFileTypeCheck::Unchecked);

    // The default set unchecks what was associated before.
    tree.CheckAll(true);
    // MP3 checks all of MPEG Audio and mka all of Matroska, and cdaudiodisc matches nothing shown.
    // Ogg and PNG, checked before, end up unchecked.
    tree.SelectDefault(Array({u"MP3", u"mka", u"cdaudiodisc"}));
    EXPECT_EQ(Items(tree.Collect()), (Strings{u"mp3", u"mp2", u"mkv", u"mka"}));
    // Audio has one of its four entries checked; Image has none.
    EXPECT_EQ(tree.CategoryCheck(0), CFileTypeCheck::PartlyChecked);
    EXPECT_EQ(tree.CategoryCheck(1), CFileTypeCheck::Unchecked);
}

TEST(FileAssociationTree, CollectKeepsTheFirstOfExtensionsListedTwice)
{
    // Two entries share mp2 in different case, and the other five lists are empty.
    const std::vector<BXStringArray> lists{
        Array({u"MPEG Audio (mp3,mp2)", u"Layer 2 (MP2)"}), Array({}), Array({}), Array({}), Array({}), Array({})};
    CFileAssociationTree tree;
    // The list doubles as the supported set, and every entry starts checked.
    tree.Fill(lists, lists[0], BXStringArray(), [](const BXString&) { return true; });
    // "Layer 2" sorts first, so its spelling of mp2 is the one kept.
    EXPECT_EQ(Items(tree.Collect()), (Strings{u"MP2", u"mp3"}));
}
