/*
 * Table-driven checks of the placement rules: each case lists its inputs and expected result, with
 * a description streamed into the failure message. The copy decision is covered across modes,
 * extensions on folders versus file names, missing targets and missing version functions. The
 * other tests cover the name tests, 64-bit detection, entry formats, finalize values, restart
 * decisions, the finishing command, the request bytes and resolving items inside the destination.
 */
#include "CPlacementRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the copy decision: mode, source path, whether version functions exist and whether the
// target exists, both versions, and whether a copy is expected.
struct CopyCase {
    const char* what;
    int32_t mode;
    const BXChar* source;
    bool versionFunctions;
    bool targetExists;
    uint64_t sourceVersion;
    uint64_t targetVersion;
    bool copies;
};

TEST(CPlacementRulesTest, VersionDecision)
{
    // Versions compare as unsigned 64-bit values, so 0x8000000000000000 beats 1. Two versions of 0
    // over an existing target count as equal and keep it. Only the file name's extension counts,
    // so readme.txt under Setup.exe.tmp and a.dll.config copy without a version test. Mode 3 is
    // not CheckVersion, so versions are ignored.
    const CopyCase cases[] = {
        {"newer dll replaces", kCopyCheckVersion, u"C:\\P\\a.dll", true, true, 0x0002000000000000, 0x0001000000000000,
         true},
        {"same version kept", kCopyCheckVersion, u"C:\\P\\a.dll", true, true, 5, 5, false},
        {"older kept", kCopyCheckVersion, u"C:\\P\\a.exe", true, true, 4, 5, false},
        {"unsigned comparison", kCopyCheckVersion, u"C:\\P\\a.ocx", true, true, 0x8000000000000000, 1, true},
        {"upper-case extension tested", kCopyCheckVersion, u"C:\\P\\A.DLL", true, true, 1, 2, false},
        {".ax tested", kCopyCheckVersion, u"C:\\P\\f.ax", true, true, 1, 1, false},
        {"missing target placed without version", kCopyCheckVersion, u"C:\\P\\a.dll", true, false, 0, 0, true},
        {"unversioned over existing kept", kCopyCheckVersion, u"C:\\P\\a.dll", true, true, 0, 0, false},
        {"not an executable: copied", kCopyCheckVersion, u"C:\\P\\readme.txt", true, true, 0, 7, true},
        {"folder name is not the file's extension", kCopyCheckVersion, u"C:\\Setup.exe.tmp\\readme.txt", true, true, 0,
         7, true},
        {"extension in the middle of the name", kCopyCheckVersion, u"C:\\P\\a.dll.config", true, true, 0, 7, true},
        {"no version functions: copied", kCopyCheckVersion, u"C:\\P\\a.dll", false, true, 1, 2, true},
        {"always overwrite ignores versions", kCopyAlwaysOverwrite, u"C:\\P\\a.dll", true, true, 1, 2, true},
        {"font ignores versions", kCopyFont, u"C:\\P\\a.dll", true, true, 1, 2, true},
        {"mode 3 is not the version test", 3, u"C:\\P\\a.dll", true, true, 1, 2, true},
    };
    for (const CopyCase& c : cases)
        EXPECT_EQ(c.copies, ShouldCopyFile(c.mode, BXString(c.source), c.versionFunctions, c.targetExists,
                                           c.sourceVersion, c.targetVersion))
            << c.what;
}

TEST(CPlacementRulesTest, FontRegistrationIsBitOne)
{
    // RegistersAsFont tests the kCopyFont bit (value 2), so mode 3 also registers a font.
    EXPECT_FALSE(RegistersAsFont(kCopyCheckVersion));
    EXPECT_FALSE(RegistersAsFont(kCopyAlwaysOverwrite));
    EXPECT_TRUE(RegistersAsFont(kCopyFont));
    EXPECT_TRUE(RegistersAsFont(3));
}

TEST(CPlacementRulesTest, RegistrableByFileName)
{
    // relax ends in ax but not .ax, and a.dll.bak ends in .bak, so neither is registrable; .exe is
    // versioned but not registrable.
    const std::pair<const BXChar*, bool> cases[] = {
        {u"C:\\P\\a.dll", true},  {u"C:\\P\\A.OCX", true},           {u"C:\\P\\filter.ax", true},
        {u"C:\\P\\a.exe", false}, {u"C:\\x.dll\\readme.txt", false}, {u"C:\\P\\a.dll.bak", false},
        {u"C:\\P\\relax", false},
    };
    for (const auto& [path, registrable] : cases)
        EXPECT_EQ(registrable, HasRegistrableExtension(BXString(path))) << std::u16string(path).size();
}

TEST(CPlacementRulesTest, SixtyFourBitTargets)
{
    const BXString destination(u"C:\\Program Files\\Cantora 23\\");
    // The x64 folder matches ignoring case and at any depth below it. The folder itself, written
    // without a trailing backslash, and the sibling x64data do not match. The driver name matches
    // in any folder, ignoring case.
    const std::pair<const BXChar*, bool> cases[] = {
        {u"C:\\Program Files\\Cantora 23\\x64\\BXImage.dll", true},
        {u"c:\\program files\\cantora 23\\X64\\sub\\a.dll", true},
        {u"C:\\Program Files\\Cantora 23\\x64", false},
        {u"C:\\Program Files\\Cantora 23\\x64data\\a.dll", false},
        {u"C:\\Program Files\\Cantora 23\\a.dll", false},
        {u"C:\\Windows\\System32\\BrenixASIODriver64.dll", true},
        {u"C:\\Windows\\System32\\brenixasiodriver64.DLL", true},
        {u"C:\\Windows\\System32\\BrenixASIODriver.dll", false},
    };
    for (const auto& [target, sixtyFour] : cases)
        EXPECT_EQ(sixtyFour, IsSixtyFourBitTarget(BXString(target), destination)) << BXString(target).ToUtf8().Get();
}

TEST(CPlacementRulesTest, CoreLibrariesByFileName)
{
    // Only the whole file name matters, in any folder and any case; a longer name ending in a core
    // name, or a folder bearing one, does not match.
    EXPECT_TRUE(IsCoreLibrary(u"D:\\pkg\\Vantune\\BXImage.dll"));
    EXPECT_TRUE(IsCoreLibrary(u"D:\\pkg\\Vantune\\x64\\bxtelevision.DLL"));
    EXPECT_TRUE(IsCoreLibrary(u"BXReader.dll"));
    EXPECT_FALSE(IsCoreLibrary(u"D:\\pkg\\Vantune\\MyBXImage.dll"));
    EXPECT_FALSE(IsCoreLibrary(u"D:\\BXPlayer.dll\\readme.txt"));
    EXPECT_FALSE(IsCoreLibrary(u"D:\\pkg\\Vantune\\Cantora.exe"));
}

TEST(CPlacementRulesTest, EntryFormats)
{
    EXPECT_EQ(BXString(u"C:\\P\\Setup\\a.dll|C:\\P\\a.dll"),
              FormatPendingEntry(u"C:\\P\\Setup\\a.dll", u"C:\\P\\a.dll"));
    EXPECT_EQ(BXString(u"C:\\P\\a.dll|_REGISTERFILE"), FormatPendingEntry(u"C:\\P\\a.dll", kRegisterFileMark));
    EXPECT_EQ(BXString(u"C:\\P\\old.dll|_DELETEFILE"), FormatPendingEntry(u"C:\\P\\old.dll", kDeleteFileMark));
}

TEST(CPlacementRulesTest, FinalizeValuesCountMovesAndDeletionsApart)
{
    // Moves and deletions alternate to show each keeps its own counter; registrations follow all
    // file entries, numbered from 0.
    BXStringArray files;
    files.Add(u"C:\\P\\Setup\\a.dll|C:\\P\\a.dll");
    files.Add(u"C:\\P\\old.dll|_DELETEFILE");
    files.Add(u"C:\\P\\Setup\\b.exe|C:\\P\\b.exe");
    files.Add(u"C:\\P\\older.dll|_DELETEFILE");
    BXStringArray registrations;
    registrations.Add(u"C:\\P\\a.dll|_REGISTERFILE");
    registrations.Add(u"C:\\P\\c.ocx|_REGISTERFILE");

    const std::vector<FinalizeValue> values = MakeFinalizeValues(files, registrations);
    const std::pair<const BXChar*, const BXChar*> expected[] = {
        {u"Install File (0)", u"C:\\P\\Setup\\a.dll|C:\\P\\a.dll"},
        {u"Delete File (0)", u"C:\\P\\old.dll|_DELETEFILE"},
        {u"Install File (1)", u"C:\\P\\Setup\\b.exe|C:\\P\\b.exe"},
        {u"Delete File (1)", u"C:\\P\\older.dll|_DELETEFILE"},
        {u"Register File (0)", u"C:\\P\\a.dll|_REGISTERFILE"},
        {u"Register File (1)", u"C:\\P\\c.ocx|_REGISTERFILE"},
    };
    ASSERT_EQ(std::size(expected), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(BXString(expected[i].first), values[i].name) << i;
        EXPECT_EQ(BXString(expected[i].second), values[i].data) << i;
    }
    // Empty lists give no values.
    EXPECT_TRUE(MakeFinalizeValues(BXStringArray(), BXStringArray()).empty());
}

TEST(CPlacementRulesTest, RestartRequired)
{
    struct Case {
        const char* what;
        bool flag;
        std::vector<const BXChar*> entries;
        bool required;
    };
    // BXShellExt.dll lower-cases to a name containing shellext.dll, so it alone needs no restart,
    // but any other entry beside it does. A bar at index 0 and an entry with no bar need nothing.
    const Case cases[] = {
        {"nothing pending", false, {}, false},
        {"flag alone", true, {}, true},
        {"staged move", false, {u"C:\\P\\Setup\\a.dll|C:\\P\\a.dll"}, true},
        {"deletion counts like a move", false, {u"C:\\P\\old.dll|_DELETEFILE"}, true},
        {"only the shell extension", false, {u"C:\\P\\Setup\\BXShellExt.dll|C:\\P\\BXShellExt.dll"}, false},
        {"shell extension then a move", false, {u"C:\\P\\Setup\\shellext.dll|x", u"C:\\P\\Setup\\b|C:\\P\\b"}, true},
        {"bar in first place is no entry", false, {u"|C:\\P\\a.dll"}, false},
        {"no bar", false, {u"C:\\P\\a.dll"}, false},
    };
    for (const Case& c : cases) {
        BXStringArray list;
        for (const BXChar* entry : c.entries)
            list.Add(entry);
        EXPECT_EQ(c.required, IsRestartRequired(c.flag, list)) << c.what;
    }
}

TEST(CPlacementRulesTest, FinishCommandQuotesProgramAndArgument)
{
    // The trailing backslash of the destination joins the program name directly; program and
    // argument are each quoted.
    EXPECT_EQ(BXString(u"\"C:\\Program Files\\Cantora 23\\PackageInstaller.exe\" \"/FinishInstall\""),
              MakeFinishCommand(u"C:\\Program Files\\Cantora 23\\"));
}

TEST(CPlacementRulesTest, RunRequestBytes)
{
    // The path holds a non-ASCII character; the size is two bytes of mark plus two per UTF-16
    // unit, each unit low byte first.
    const std::vector<uint8_t> bytes = MakeRunRequestBytes(u"C:\\P\\\u00e9.exe");
    const std::u16string text = u"BXFI0001\r\nC:\\P\\\u00e9.exe";
    ASSERT_EQ(2 + text.size() * 2, bytes.size());
    EXPECT_EQ(0xFF, bytes[0]);
    EXPECT_EQ(0xFE, bytes[1]);
    for (size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(uint8_t(text[i] & 0xFF), bytes[2 + 2 * i]) << i;
        EXPECT_EQ(uint8_t(text[i] >> 8), bytes[3 + 2 * i]) << i;
    }
}

TEST(CPlacementRulesTest, ItemsResolvedInsideDestinationOnly)
{
    const BXString destination(u"C:\\P\\");
    // Forward slashes become backslashes, and dots inside a name are allowed. These are rejected:
    // a .. part, even padded with spaces, a drive, a rooted or UNC path, a slash-rooted path and
    // an empty item.
    const std::pair<const BXChar*, const BXChar*> cases[] = {
        {u"Plugins\\old.dll", u"C:\\P\\Plugins\\old.dll"},
        {u"Plugins/sub/old.dll", u"C:\\P\\Plugins\\sub\\old.dll"},
        {u"a..b.dll", u"C:\\P\\a..b.dll"},
        {u"..\\Windows\\win.ini", nullptr},
        {u"Plugins\\..\\..\\x.dll", nullptr},
        {u"Plugins\\ .. \\x.dll", nullptr},
        {u"C:\\Windows\\win.ini", nullptr},
        {u"C:win.ini", nullptr},
        {u"\\Windows\\win.ini", nullptr},
        {u"\\\\server\\share\\x", nullptr},
        {u"/etc/x", nullptr},
        {u"", nullptr},
    };
    for (const auto& [item, expected] : cases) {
        // The sentinel shows that a rejected item leaves path untouched.
        BXString path(u"untouched");
        const bool inside = ResolveInsideDestination(destination, BXString(item), path);
        EXPECT_EQ(expected != nullptr, inside) << BXString(item).ToUtf8().Get();
        EXPECT_EQ(BXString(expected != nullptr ? expected : u"untouched"), path) << BXString(item).ToUtf8().Get();
    }
}

} // namespace
