/*
 * Table-driven tests for BXZipEntryPath::Resolve. Each name is resolved once keeping folders and
 * once flattening, and both the result kind and the relative path are compared. A second table
 * lists names that must be refused in both modes.
 */
#include "BXZipEntryPath.h"

#include <gtest/gtest.h>

using Result = BXZipEntryPath::Result;

namespace {

// One name with its expected outcome in both modes: kept and keptPath apply when keepFolders is
// true, flattened and flatPath when it is false.
struct Case {
    const char16_t* name;
    Result kept;
    const char16_t* keptPath;
    Result flattened;
    const char16_t* flatPath;
};

} // namespace

TEST(BXZipEntryPath, PlacesSafeNamesBelowTheFolder)
{
    // Slashes of either kind become backslashes, and "." and empty parts vanish, so "./sub//a.txt"
    // keeps as "sub\a.txt". Flattening keeps only the last part. Names such as "..a" or
    // "console.txt", which merely contain dots or a device name, are allowed.
    const Case cases[] = {
        {u"a.txt", Result::File, u"a.txt", Result::File, u"a.txt"},
        {u"sub/dir/a.txt", Result::File, u"sub\\dir\\a.txt", Result::File, u"a.txt"},
        {u"sub\\dir\\a.txt", Result::File, u"sub\\dir\\a.txt", Result::File, u"a.txt"},
        {u"./sub//a.txt", Result::File, u"sub\\a.txt", Result::File, u"a.txt"},
        {u"sub/", Result::Folder, u"sub", Result::Skipped, u""},
        {u"sub/inner/", Result::Folder, u"sub\\inner", Result::Skipped, u""},
        {u"./", Result::Skipped, u"", Result::Skipped, u""},
        {u"..a/b..c/.hidden", Result::File, u"..a\\b..c\\.hidden", Result::File, u".hidden"},
        {u"Musik/Gr\u00FC\u00DFe.txt", Result::File, u"Musik\\Gr\u00FC\u00DFe.txt", Result::File,
         u"Gr\u00FC\u00DFe.txt"},
        {u"console.txt", Result::File, u"console.txt", Result::File, u"console.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << BXString(c.name).ToUtf8().Get());
        BXString kept;
        BXString flat;
        EXPECT_EQ(BXZipEntryPath::Resolve(c.name, true, &kept), c.kept);
        EXPECT_EQ(BXZipEntryPath::Resolve(c.name, false, &flat), c.flattened);
        // Paths are compared for Skipped rows too, where the expected empty string shows that
        // relative was left empty.
        EXPECT_EQ(kept, BXString(c.keptPath));
        EXPECT_EQ(flat, BXString(c.flatPath));
    }
}

// Any of these could put a file outside the folder (or on a device) on
// Windows: each is refused in both modes and leaves relative untouched.
TEST(BXZipEntryPath, RefusesNamesThatCouldEscape)
{
    const char16_t* const names[] = {
        u"",
        u"/etc/passwd",
        u"\\evil.txt",
        u"\\\\server\\share\\evil.txt",
        u"//server/share/evil.txt",
        u"\\\\?\\C:\\evil.txt",
        u"C:\\evil.txt",
        u"C:evil.txt",
        u"c:/evil.txt",
        u"a/file.txt:stream",
        u"../evil.txt",
        u"..\\..\\evil.txt",
        u"sub/../../evil.txt",
        u"sub/../evil.txt",
        u"sub/..",
        u"..",
        u".",
        u"sub/.",
        u"../",
        u"sub/.../evil.txt",
        u"sub/.. /evil.txt",
        u"evil.txt.",
        u"evil.txt ",
        u"NUL",
        u"sub/con.txt",
        u"COM1",
        u"lpt9.log",
        u"a\u0001b",
        u"what?.txt",
        u"star*.txt",
        u"pipe|.txt",
        u"quote\".txt",
        u"angle<.txt",
    };
    for (const char16_t* name : names) {
        SCOPED_TRACE(testing::Message() << BXString(name).ToUtf8().Get());
        for (bool keep : {true, false}) {
            // Preset to a known value so the test can show that a refusal writes nothing to
            // relative.
            BXString relative(u"untouched");
            EXPECT_EQ(BXZipEntryPath::Resolve(name, keep, &relative), Result::Refused);
            EXPECT_EQ(relative, BXString(u"untouched"));
        }
    }
}
