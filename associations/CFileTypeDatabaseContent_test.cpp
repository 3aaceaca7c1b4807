/*
 * Checks CFileTypeDatabaseContent with gtest against a small inline database. The tests cover
 * entry splitting, the refusal of bad files, the list steps from Parse through AddInputPlugIn to
 * Finish, and MIME lookups. Items turns a BXStringArray into a vector so that EXPECT_EQ can
 * compare and print it.
 */
#include "CFileTypeDatabaseContent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Items(const BXStringArray& list)
{
    std::vector<std::u16string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.emplace_back(list[i].View());
    return items;
}

using Strings = std::vector<std::u16string>;

// Each part exercises one rule. " dat " needs trimming and then removal, "mkv;mka" must stay a
// single entry, and "MPP" and "MKA" are upper case against lower-case entries. Data is empty,
// DefaultAssocFileTypes is replaced by list 7's copy, and "MP3" repeats in a second group to show
// that the first match wins.
const char16_t* const kDatabase = uR"(<?xml version="1.0"?>
<VTFA version="1.2">
  <DescriptionTypes>
    <Audio>MPEG Audio (mp3,mp2);Wave (wav); dat ;Module (mod)</Audio>
    <Image>PNG Image (png)</Image>
    <Video>Matroska (mkv;mka)</Video>
    <Data></Data>
    <Playlist>mpl;Package (mpp)</Playlist>
  </DescriptionTypes>
  <DefaultFileTypes>mp3;wav;dat</DefaultFileTypes>
  <DefaultAssocFileTypes>ignored</DefaultAssocFileTypes>
  <VTTypes>mp3;mp2;wav;mpl;MPP</VTTypes>
  <IMGTypes>png</IMGTypes>
  <DXTypes>MKA</DXTypes>
  <MimeAssociations>
    <Audio>
      <Item Name="mp3">audio/mpeg;audio/x-mpeg</Item>
      <Item Name="wav">audio/wav</Item>
    </Audio>
    <Playlists><Item Name="MP3">ignored/duplicate</Item><Item Name="mpl">application/x-vantune-mpl</Item></Playlists>
  </MimeAssociations>
</VTFA>)";

} // namespace

TEST(CFileTypeDatabaseContent, EntryExtensions)
{
    // The last two cases cover a missing ")" with stray spaces and commas, and an empty entry.
    const std::pair<const char16_t*, Strings> cases[] = {
        {u"MPEG Audio (mp3,mp2)", {u"mp3", u"mp2"}}, {u"mp3", {u"mp3"}}, {u"Foo (a;b)", {u"a", u"b"}},
        {u"Odd (x, y ,,z", {u"x", u"y", u"z"}},      {u"", {}},
    };
    for (const auto& [entry, expected] : cases)
        EXPECT_EQ(Items(CFileTypeDatabaseContent::EntryExtensions(entry)), expected) << std::string(entry, entry + 3);
}

TEST(CFileTypeDatabaseContent, BadFilesAreRefusedWithTheirVersion)
{
    // Each case also checks the version text, which is taken before the error is decided. "0.9" is
    // below the 1.0 minimum, and an absent version counts as old.
    const std::tuple<const char16_t*, CFileTypeDatabaseError, const char16_t*> cases[] = {
        {u"<VTFA version=\"0.9\"/>", CFileTypeDatabaseError::OldVersion, u"0.9"},
        {u"<VTFA/>", CFileTypeDatabaseError::OldVersion, u"Unknown"},
        {u"<TYPES version=\"2\"/>", CFileTypeDatabaseError::WrongRoot, u"2"},
        {u"<VTFA version=\"1.0\"><Audio>", CFileTypeDatabaseError::NotWellFormed, u"1.0"},
        {u"", CFileTypeDatabaseError::NotWellFormed, u"Unknown"},
        {u"<VTFA version=\"1.0\"/>", CFileTypeDatabaseError::None, u"1.0"},
    };
    for (const auto& [text, error, version] : cases) {
        CFileTypeDatabaseContent content;
        EXPECT_EQ(content.Parse(text), error) << std::string(text, text + 10);
        EXPECT_EQ(std::u16string(content.GetVersionText().View()), version);
    }
}

TEST(CFileTypeDatabaseContent, ListsPlugInsDefaultsAndFiltering)
{
    CFileTypeDatabaseContent content;
    ASSERT_EQ(content.Parse(kDatabase), CFileTypeDatabaseError::None);
    // Plug-ins go in between Parse and Finish. "Wav" is already in list 9 once case is ignored,
    // and "audiotest" and "mpp" are always refused.
    EXPECT_TRUE(content.AddInputPlugIn(u"APE"));
    EXPECT_FALSE(content.AddInputPlugIn(u"Wav"));
    EXPECT_FALSE(content.AddInputPlugIn(u"audiotest"));
    EXPECT_FALSE(content.AddInputPlugIn(u"mpp"));
    content.Finish(u"", u"");

    EXPECT_EQ(Items(content.List(1)), (Strings{u"MPEG Audio (mp3,mp2)", u"Wave (wav)", u"Module (mod)", u"APE (ape)"}));
    EXPECT_EQ(Items(content.List(5)), (Strings{u"mpl", u"Package (mpp)"}));
    EXPECT_EQ(Items(content.List(9)), (Strings{u"mp3", u"mp2", u"wav", u"mpl", u"ape"}));
    // Finish removes "dat".
    EXPECT_EQ(Items(content.List(7)), (Strings{u"mp3", u"wav"}));
    // The file's own default association set never survives: it is list 7's copy.
    EXPECT_EQ(Items(content.List(8)), (Strings{u"mp3", u"wav"}));
    // Lists 1 to 6 are joined in order, and the empty Data list adds nothing.
    EXPECT_EQ(Items(content.List(0)), (Strings{u"MPEG Audio (mp3,mp2)", u"Wave (wav)", u"Module (mod)", u"APE (ape)",
                                               u"PNG Image (png)", u"Matroska (mkv;mka)", u"mpl", u"Package (mpp)"}));
    // Two entries are dropped: "Module (mod)", whose extension no engine list holds, and "Package
    // (mpp)", because Finish removed "MPP" from list 9.
    EXPECT_EQ(Items(content.SupportedEntries()), (Strings{u"MPEG Audio (mp3,mp2)", u"Wave (wav)", u"APE (ape)",
                                                          u"PNG Image (png)", u"Matroska (mkv;mka)", u"mpl"}));
    EXPECT_EQ(Items(content.SupportedExtensions()),
              (Strings{u"mp3", u"mp2", u"wav", u"ape", u"png", u"mkv", u"mka", u"mpl"}));

    CFileTypeDatabaseContent keyed;
    ASSERT_EQ(keyed.Parse(kDatabase), CFileTypeDatabaseError::None);
    // The key strings replace lists 7 and 8. "mpp" is filtered out and " mpl" is trimmed.
    keyed.Finish(u"wav;mpp", u"mp3; mpl");
    EXPECT_EQ(Items(keyed.List(7)), (Strings{u"wav"}));
    EXPECT_EQ(Items(keyed.List(8)), (Strings{u"mp3", u"mpl"}));
}

TEST(CFileTypeDatabaseContent, MimeTypesForAnExtension)
{
    CFileTypeDatabaseContent content;
    ASSERT_EQ(content.Parse(kDatabase), CFileTypeDatabaseError::None);
    // Four items: the whitespace between elements is neither a group nor an item.
    ASSERT_EQ(content.MimeTable().size(), 4u);
    EXPECT_EQ(std::u16string(content.MimeTable()[2].group.View()), u"Playlists");
    // The dot and the case are ignored, and the Audio group's "mp3" wins over the Playlists "MP3".
    EXPECT_EQ(Items(content.MimeTypesFor(u".MP3", false)), (Strings{u"audio/mpeg", u"audio/x-mpeg"}));
    // Both types become the same wildcard, and the two copies are not merged.
    EXPECT_EQ(Items(content.MimeTypesFor(u"mp3", true)), (Strings{u"audio/*", u"audio/*"}));
    EXPECT_EQ(Items(content.MimeTypesFor(u"mpl", false)), (Strings{u"application/x-vantune-mpl"}));
    EXPECT_TRUE(content.MimeTypesFor(u"ogg", false).IsEmpty());
}
