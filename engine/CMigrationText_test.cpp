/*
 * Checks the migration replacement rules: which pairs are built and in what order, how they apply
 * ignoring case, and the two folder helpers.
 */
#include "CMigrationText.h"

#include <gtest/gtest.h>

namespace {

// Converts text to UTF-8 for failure messages only.
std::string Utf8(const BXString& text)
{
    return text.ToUtf8().Get();
}

TEST(CMigrationTextTest, FolderPairComesBeforeTheProductNames)
{
    BXStringArray from;
    BXStringArray to;
    // The destination already ends with one backslash, so the pair keeps both folders exactly as
    // given.
    BuildMigrationReplacements(u"C:\\Program Files\\Cantora 22\\", u"D:\\Apps\\Player\\", from, to);
    ASSERT_EQ(2, from.GetCount());
    ASSERT_EQ(2, to.GetCount());
    EXPECT_EQ(BXString(u"C:\\Program Files\\Cantora 22\\"), from[0]);
    EXPECT_EQ(BXString(u"D:\\Apps\\Player\\"), to[0]);
    EXPECT_EQ(BXString(u"Cantora 22"), from[1]);
    EXPECT_EQ(BXString(u"Cantora 23"), to[1]);

    // The folder pair must run first. Had the product-name pair run first, the product name inside
    // the old folder would change, and the folder would no longer match whole. The second case
    // shows the folder matching while ignoring case.
    const std::pair<const BXChar*, const BXChar*> cases[] = {
        // A path under the old folder moves to the new destination whole.
        {u"C:\\Program Files\\Cantora 22\\Plugins\\in_a.dll", u"D:\\Apps\\Player\\Plugins\\in_a.dll"},
        {u"c:\\program files\\CANTORA 22\\Skins\\", u"D:\\Apps\\Player\\Skins\\"},
        // Elsewhere only the product name changes.
        {u"C:\\Users\\u\\AppData\\Roaming\\Brenix\\Cantora 22\\Library\\",
         u"C:\\Users\\u\\AppData\\Roaming\\Brenix\\Cantora 23\\Library\\"},
        {u"Welcome to cantora 22 and Cantora 22", u"Welcome to Cantora 23 and Cantora 23"},
        {u"no match here", u"no match here"},
        {u"", u""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(BXString(expected), ApplyReplacements(input, from, to)) << Utf8(BXString(input));
}

TEST(CMigrationTextTest, FolderEqualToTheDestinationApartFromCaseAddsNoPair)
{
    // A previous folder that differs only in case, one that lacks the trailing backslash, or an
    // empty one adds no folder pair, leaving only the product-name pair.
    const std::pair<const BXChar*, const BXChar*> cases[] = {
        {u"C:\\PROGRAM FILES\\Cantora\\", u"C:\\Program Files\\Cantora\\"},
        {u"C:\\Program Files\\Cantora", u"C:\\Program Files\\Cantora\\"},
        {u"", u"C:\\Program Files\\Cantora\\"},
    };
    for (const auto& [previous, destination] : cases) {
        BXStringArray from;
        BXStringArray to;
        BuildMigrationReplacements(previous, destination, from, to);
        ASSERT_EQ(1, from.GetCount()) << Utf8(BXString(previous));
        EXPECT_EQ(BXString(u"Cantora 22"), from[0]);
    }
}

TEST(CMigrationTextTest, PairsApplyInOrderAndOnlyAsManyAsTheShorterListHolds)
{
    BXStringArray from;
    BXStringArray to;
    // Three sources against two targets: only two pairs apply.
    from.Add(u"a");
    from.Add(u"b");
    from.Add(u"c");
    to.Add(u"b");
    to.Add(u"x");
    // "a" becomes "b", which the second pair then turns into "x"; "c" has no partner.
    EXPECT_EQ(BXString(u"xxc"), ApplyReplacements(u"abc", from, to));
}

TEST(CMigrationTextTest, PreviousFoldersAndLibraryPath)
{
    EXPECT_EQ(BXString(u"C:\\Users\\u\\AppData\\Roaming\\Brenix\\Cantora 22\\"),
              PreviousApplicationDataFolder(u"C:\\Users\\u\\AppData\\Roaming\\Brenix\\Cantora 23\\"));
    EXPECT_EQ(BXString(u"C:\\Users\\u\\AppData\\Roaming\\Brenix\\Cantora 22\\Library\\"),
              ExpandLibraryPath(u"[App Data Path]Library\\", u"C:\\Users\\u\\AppData\\Roaming\\Brenix\\Cantora 22\\"));
    // A path without the placeholder comes back unchanged.
    EXPECT_EQ(BXString(u"E:\\Music Library\\"), ExpandLibraryPath(u"E:\\Music Library\\", u"C:\\x\\"));
}

} // namespace
