/*
 * Tests reading the stored choice text, writing it back, and the two decisions taken from the
 * options.
 */
#include "CFileAssociationChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::u16string>;

Strings Items(const BXStringArray& array)
{
    Strings items;
    for (int i = 0; i < array.GetCount(); ++i)
        items.emplace_back(array[i].View());
    return items;
}

} // namespace

TEST(FileAssociationChoice, StoredTextReadsAsAChoiceUnlessItIsTheMissingMarker)
{
    struct Case {
        const char16_t* stored;
        bool exists;
        Strings types;
    };
    // An empty text is a stored choice with no types, and lowercase "none" is a choice of one
    // type.
    const Case cases[] = {
        {u"NONE", false, {}},       {u"", true, {}},
        {u"mp3", true, {u"mp3"}},   {u"mp3;mp2;flac", true, {u"mp3", u"mp2", u"flac"}},
        {u"none", true, {u"none"}},
    };
    for (const Case& c : cases) {
        // Both the flag and the split list are checked, each failure labelled with the stored
        // text.
        const CFileAssociationChoice choice = CFileAssociationChoice::FromStoredText(BXString(c.stored));
        EXPECT_EQ(choice.storedChoiceExists, c.exists) << std::string(BXString(c.stored).ToUtf8().Get());
        EXPECT_EQ(Items(choice.selectedTypes), c.types) << std::string(BXString(c.stored).ToUtf8().Get());
    }
}

TEST(FileAssociationChoice, StoredTextRoundTrips)
{
    // NONE is left out: it reads back as an empty choice, which joins to an empty text.
    for (const char16_t* text : {u"", u"mp3", u"mp3;mp2;cdaudiodisc"})
        EXPECT_EQ(std::u16string(CFileAssociationChoice::FromStoredText(BXString(text)).ToStoredText().View()),
                  std::u16string(text));
}

TEST(FileAssociationChoice, DefaultsOnlyForAFirstChoiceOfANormalInstallation)
{
    CInstallOptions options;
    EXPECT_TRUE(ShouldApplyDefaultAssociations(false, options));
    EXPECT_FALSE(ShouldApplyDefaultAssociations(true, options));
    // Refused associations block the defaults even when no choice is stored.
    options.NoAssociations = true;
    EXPECT_FALSE(ShouldApplyDefaultAssociations(false, options));
    options = CInstallOptions();
    // Portable alone blocks both the defaults and storage, while Silent leaves storage on.
    options.Portable = true;
    EXPECT_FALSE(ShouldApplyDefaultAssociations(false, options));
    EXPECT_FALSE(ShouldStoreAndRegister(options));
    options.Portable = false;
    options.Silent = true;
    EXPECT_TRUE(ShouldStoreAndRegister(options));
}
