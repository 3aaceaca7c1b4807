/*
 * Checks a spread of table rows field by field, then walks all 75 rows to count keys, text
 * defaults and distinct value names. It also checks that indexes just outside the table give null.
 */
#include "CSettingsTable.h"

#include "BXString.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Maps a null pointer to an empty string, so a row without a key or text default compares equal to
// an empty expectation.
BXString Text(const BXChar* text)
{
    return BXString(text != nullptr ? text : u"");
}

TEST(CSettingsTableTest, EntriesAcrossTheTable)
{
    struct Case {
        int32_t index;
        const BXChar* key; // empty: none
        const BXChar* property;
        int32_t number;
        const BXChar* text;
    };
    // The chosen rows cover both ends of the table, rows without a key, non-zero number defaults
    // and all three text defaults.
    const Case cases[] = {
        {0, u"MEDIALOCATION", u"General - Music Location", 0, u""},
        {1, u"MAKEDEFAULTPLAYER", u"General - Make Default Music Player", 1, u""},
        {5, u"ENABLESHELLINTEGRATION", u"General - Enable Shell Integration", 0, u""},
        {6, u"", u"General - Online Metadata Automatic Disc Lookup and Submit", 1, u""},
        {16, u"LIBCONVERSION_ENCODER", u"Library Server Conversion - Encoder", 3, u""},
        {20, u"", u"Tagging - Use Sidecar", 0, u"Video"},
        {23, u"JUMP_ON_PLAY_MODE_VIDEO", u"General - Jump On Play Mode Video", 3, u""},
        {25, u"DOUBLECLICKMOD", u"General - List Double Click Mode", 1, u""},
        {43, u"MENUMRUCOUNT_RIGHTCLICK", u"View - Right Click MRU Count", 1, u""},
        {50, u"RIP_SOUNDFILE", u"Ripping - Complete Sound File", 0, u"chord.wav"},
        {51, u"BURN_SOUNDFILE", u"Burning - Complete Sound File", 0, u"chord.wav"},
        {59, u"BURN_CLOSE_DISK", u"Burning - Close Disc", 0, u""},
        {62, u"LIBCONVERSION_ENABLE", u"Library Server Conversion - Convert audio files", 0, u""},
        {68, u"", u"Ripping - Cue File Template", 0, u""},
        {71, u"", u"Ripping - Max Encoding Processes", 3, u""},
        {72, u"", u"Ripping - Max Combined Processes", 4, u""},
        {74, u"START_ALWAYS_LOAD_DEFAULT_LIBRARY", u"Startup - Always load default library", 0, u""},
    };
    for (const Case& c : cases) {
        const CSettingsEntry* entry = GetSettingsEntry(c.index);
        ASSERT_NE(nullptr, entry) << c.index;
        // An empty expected key stands for a null manifestKey, because of Text above.
        EXPECT_EQ(BXString(c.key), Text(entry->manifestKey)) << c.index;
        EXPECT_EQ(BXString(c.property), Text(entry->property)) << c.index;
        EXPECT_EQ(c.number, entry->numberDefault) << c.index;
        EXPECT_EQ(BXString(c.text), Text(entry->textDefault)) << c.index;
    }
}

TEST(CSettingsTableTest, SeventyFiveDistinctPropertiesTwentyWithoutManifestKey)
{
    std::set<std::u16string> properties;
    std::set<std::u16string> keys;
    int withoutKey = 0;
    int withText = 0;
    // Every index 0..74 must give a row with a non-null value name.
    for (int32_t i = 0; i < kSettingsEntryCount; ++i) {
        const CSettingsEntry* entry = GetSettingsEntry(i);
        ASSERT_NE(nullptr, entry);
        ASSERT_NE(nullptr, entry->property);
        properties.insert(entry->property);
        if (entry->manifestKey == nullptr)
            ++withoutKey;
        else
            keys.insert(entry->manifestKey);
        if (entry->textDefault != nullptr)
            ++withText;
    }
    // A set of 75 means no two rows share a value name.
    EXPECT_EQ(75u, properties.size());
    EXPECT_EQ(20, withoutKey);
    // 75 rows minus 20 without a key leaves 55, so every manifest key present is distinct too.
    EXPECT_EQ(55u, keys.size());
    EXPECT_EQ(3, withText); // entry 0's text default is the music folder, found at run time
    // These two calls are the first index past each end.
    EXPECT_EQ(nullptr, GetSettingsEntry(75));
    EXPECT_EQ(nullptr, GetSettingsEntry(-1));
}

} // namespace
