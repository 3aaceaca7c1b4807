/*
 * Table-driven tests for the three download-name functions; each row is traced by its input, so a
 * failure names the row. The redirection rows cover ports, empty locations, host-only bases, dot
 * segments, and query text that looks like a path. The file-name rows cover traversal, forbidden
 * characters and device names. The folder rows cover case, both separators, dot segments, and
 * drive or UNC mismatches.
 */
#include "BXDownloadNames.h"

#include <gtest/gtest.h>

TEST(BXDownloadNames, RedirectionTargets)
{
    struct Case {
        const char16_t* base;
        const char16_t* location;
        const char16_t* expected;
    };
    // In the ninth row the ".." inside the query survives because dot removal stops at "?". In the
    // tenth, climbing above the root stops at "/".
    const Case cases[] = {
        {u"http://a.test/x/y.exe", u"https://b.test/z.exe", u"https://b.test/z.exe"},
        {u"http://a.test/x/y.exe?q=1", u"/z.exe", u"http://a.test/z.exe"},
        {u"http://a.test:8080/x/y.exe", u"z.exe", u"http://a.test:8080/x/z.exe"},
        {u"http://a.test/x/y.exe?next=/p/q", u"z.exe", u"http://a.test/x/z.exe"},
        {u"http://a.test", u"z.exe", u"http://a.test/z.exe"},
        {u"https://a.test/x", u"//c.test/w", u"https://c.test/w"},
        {u"http://a.test/x", u"", u""},
        {u"http://a.test/r/3/f", u"../2/f", u"http://a.test/r/2/f"},
        {u"http://a.test/r/3/f", u"/a/./b/../../c?x=/../y", u"http://a.test/c?x=/../y"},
        {u"http://a.test/a/b", u"../../../c", u"http://a.test/c"},
        {u"http://a.test/a/b", u"./", u"http://a.test/a/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(BXString(c.location)));
        EXPECT_EQ(ResolveRedirect(c.base, c.location), BXString(c.expected));
    }
}

TEST(BXDownloadNames, FileNamesFromAddressesCannotLeaveTheirFolder)
{
    struct Case {
        const char16_t* address;
        const char16_t* expected;
    };
    // The fourth row keeps "evil.exe" because backslashes also count as separators, so only the
    // last segment remains. In the fifth, "?" ends the path before ".exe".
    const Case cases[] = {
        {u"http://a.test/files/setup.exe", u"setup.exe"},
        {u"http://a.test/files/setup.exe?x=../../evil#frag", u"setup.exe"},
        {u"http://a.test/files/..", u"download.dat"},
        {u"http://a.test/files/..\\..\\evil.exe", u"evil.exe"},
        {u"http://a.test/files/a%2F..%2Fb:c*d?.exe", u"a%2F..%2Fbcd"},
        {u"http://a.test/", u"download.dat"},
        {u"http://a.test", u"download.dat"},
        {u"http://a.test/CON.txt", u"download.dat"},
        {u"http://a.test/com1", u"download.dat"},
        {u"http://a.test/name. . .", u"name"},
        {u"http://a.test/tab\there", u"tabhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(BXString(c.address)));
        EXPECT_EQ(SafeFileNameFromAddress(c.address, u"download.dat"), BXString(c.expected));
    }
}

TEST(BXDownloadNames, InsideFolder)
{
    struct Case {
        const char16_t* path;
        bool inside;
    };
    // "Dl." matches "Dl" once its trailing dot is trimmed, and the UNC row fails against the drive
    // folder.
    const Case cases[] = {
        {u"C:\\Temp\\Dl\\a.exe", true},
        {u"c:\\temp\\dl\\sub\\a.exe", true},
        {u"C:\\Temp\\Dl\\sub\\..\\a.exe", true},
        {u"C:\\Temp\\Dl\\..\\a.exe", false},
        {u"C:\\Temp\\Dl\\.\\..\\..\\Windows\\a.exe", false},
        {u"C:\\Temp\\Dl", false},
        {u"C:\\Temp\\Dl\\", false},
        {u"C:\\Temp\\Dlx\\a.exe", false},
        {u"D:\\Temp\\Dl\\a.exe", false},
        {u"C:/Temp/Dl/a.exe", true},
        {u"C:\\Temp\\Dl\\..\\Dl\\a.exe", true},
        {u"C:\\Temp\\Dl\\..\\Dl.\\a.exe", true},
        {u"Dl\\a.exe", false},
        {u"\\\\server\\share\\a.exe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(BXString(c.path)));
        // The folder's trailing backslash yields an empty last segment, which is dropped, so the
        // folder acts as "C:\Temp\Dl".
        EXPECT_EQ(IsInsideFolder(u"C:\\Temp\\Dl\\", c.path), c.inside);
    }
}
