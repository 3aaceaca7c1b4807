/*
 * Checks CRegistryScriptLine::Parse with gtest. The tests cover root recognition, the reason each
 * refused line is skipped, and how the name, type and mode fields are read. They also cover token
 * expansion in every field, that token values are never rescanned or split, and the AutoPlay
 * second pass under WOW64. Tokens gives a fixed set of paths and a customArt that prefixes an art
 * folder. Str turns results into std::u16string for comparison.
 */
#include "CRegistryScriptLine.h"

#include <gtest/gtest.h>

namespace {

CRegistryScriptTokens Tokens()
{
    CRegistryScriptTokens tokens;
    tokens.installDir = u"C:\\Program Files\\Cantora\\";
    tokens.systemDir = u"C:\\windows\\system32\\";
    tokens.currentDir = u"C:\\Package\\";
    tokens.productName = u"Cantora";
    tokens.progIdStem = u"Cantora.23";
    tokens.exePath = u"C:\\Program Files\\Cantora\\Cantora.exe";
    tokens.launcherPath = u"C:\\Program Files\\Cantora\\Launcher.exe";
    tokens.launcherName = u"Launcher.exe";
    tokens.customArt = [](const BXString& name) { return BXString(u"C:\\Art\\") + name; };
    return tokens;
}

std::u16string Str(const BXString& text)
{
    return std::u16string(text.View());
}

} // namespace

TEST(CRegistryScriptLine, RootLinesAreExactAndCaseSensitive)
{
    const CRegistryScriptTokens tokens = Tokens();
    EXPECT_EQ(CRegistryScriptLine::Parse(u"HKEY_LOCAL_MACHINE", tokens, false).root, CRegistryScriptRoot::LocalMachine);
    EXPECT_EQ(CRegistryScriptLine::Parse(u"HKEY_CURRENT_USER", tokens, false).root, CRegistryScriptRoot::CurrentUser);
    EXPECT_EQ(CRegistryScriptLine::Parse(u"HKEY_CLASSES_ROOT", tokens, false).kind, CRegistryScriptLineKind::Root);
    // Lower case is not a root. The line becomes a one-field value line and is skipped for its
    // field count.
    const CRegistryScriptLine lower = CRegistryScriptLine::Parse(u"hkey_classes_root", tokens, false);
    EXPECT_EQ(lower.kind, CRegistryScriptLineKind::Skipped);
    EXPECT_EQ(lower.error, CRegistryScriptError::FieldCount);
    EXPECT_EQ(CRegistryScriptLine::Parse(u"", tokens, false).kind, CRegistryScriptLineKind::Empty);
    // Only the three roots listed in Parse are known; any other hive name is a one-field line.
    EXPECT_EQ(CRegistryScriptLine::Parse(u"HKEY_USERS", tokens, false).kind, CRegistryScriptLineKind::Skipped);
}

struct SkipCase {
    const char16_t* line;
    CRegistryScriptError error;
};

class CRegistryScriptLineSkip : public testing::TestWithParam<SkipCase> {};

TEST_P(CRegistryScriptLineSkip, IsSkippedForItsReason)
{
    CRegistryScriptTokens tokens = Tokens();
    // With the launcher tokens cleared, the cases below can show empty expansions turning into
    // empty paths, empty components and empty value names.
    tokens.launcherName = BXString();
    tokens.launcherPath = BXString();
    const CRegistryScriptLine line = CRegistryScriptLine::Parse(GetParam().line, tokens, false);
    EXPECT_EQ(line.kind, CRegistryScriptLineKind::Skipped);
    EXPECT_EQ(line.error, GetParam().error);
}

// One case per reason. Four fields, six fields, or five plus a trailing "|" fail the count. A key
// that is only [LAUNCHERNAME] expands to an empty path, while "Applications\[LAUNCHERNAME]" leaves
// an empty last component. An empty name is refused whether literal or expanded. [CUSTOMART] fails
// with no quote in its own field, since a quote in a later field does not count, or with nothing
// before the quote.
INSTANTIATE_TEST_SUITE_P(
    Errors, CRegistryScriptLineSkip,
    testing::Values(
        SkipCase{u"a|b|c|d", CRegistryScriptError::FieldCount},
        SkipCase{u"a|b|c|d|e|f", CRegistryScriptError::FieldCount},
        SkipCase{u"a|b|c|d|e|", CRegistryScriptError::FieldCount},
        SkipCase{u"|Default|x|STRING|MODIFY", CRegistryScriptError::EmptyKeyPath},
        SkipCase{u"[LAUNCHERNAME]|Default|x|STRING|MODIFY", CRegistryScriptError::EmptyKeyPath},
        SkipCase{u"Applications\\[LAUNCHERNAME]|Default|x|STRING|MODIFY", CRegistryScriptError::EmptyKeyComponent},
        SkipCase{u"A\\\\B|Default|x|STRING|MODIFY", CRegistryScriptError::EmptyKeyComponent},
        SkipCase{u"\\A|Default|x|STRING|MODIFY", CRegistryScriptError::EmptyKeyComponent},
        SkipCase{u"Key|[LAUNCHERPATH]|Yes|STRING|MODIFY", CRegistryScriptError::EmptyValueName},
        SkipCase{u"Key||Yes|STRING|MODIFY", CRegistryScriptError::EmptyValueName},
        SkipCase{u"Key|Default|\"[CUSTOMART]fileimage.ico|STRING|MODIFY", CRegistryScriptError::UnterminatedCustomArt},
        SkipCase{u"Key|Default|[CUSTOMART]|STRING|\"", CRegistryScriptError::UnterminatedCustomArt},
        SkipCase{u"Key|Default|\"[CUSTOMART]\"|STRING|MODIFY", CRegistryScriptError::UnterminatedCustomArt}));

// A trailing "|" before an empty mode ends the fifth field and does not start a sixth, and the
// empty mode is a write.
TEST(CRegistryScriptLine, EmptyModeFieldIsAWrite)
{
    const CRegistryScriptLine line = CRegistryScriptLine::Parse(u"K|N|D|STRING|", Tokens(), false);
    ASSERT_EQ(line.kind, CRegistryScriptLineKind::Value);
    EXPECT_EQ(line.mode, CRegistryScriptMode::Write);
    EXPECT_EQ(Str(line.data), u"D");
}

TEST(CRegistryScriptLine, FieldsNameTypeAndMode)
{
    // Lower-case "default" is an ordinary name. DWORD data is read as far as it is numeric:
    // "12abc" gives 12, "abc" gives 0, and a leading space and sign are accepted. Any type other
    // than the exact "STRING", "WORD" and "string" included, is expected to read an integer. A
    // number too large is expected to saturate at 2147483647, and lower-case "delete" stays a
    // write.
    struct Case {
        const char16_t* line;
        const char16_t* name;
        bool isString;
        int32_t dword;
        CRegistryScriptMode mode;
    } cases[] = {
        {u"Key|Default|x|STRING|MODIFY", u"", true, 0, CRegistryScriptMode::Write},
        {u"Key|default|x|STRING|MODIFY", u"default", true, 0, CRegistryScriptMode::Write},
        {u"Key|V|12abc|DWORD|MODIFY", u"V", false, 12, CRegistryScriptMode::Write},
        {u"Key|V|abc|DWORD|CREATE", u"V", false, 0, CRegistryScriptMode::Create},
        {u"Key|V| -7|WORD|DELETE", u"V", false, -7, CRegistryScriptMode::Delete},
        {u"Key|V|99999999999|DWORD|delete", u"V", false, 2147483647, CRegistryScriptMode::Write},
        {u"Key|V|x|string|MODIFY", u"V", false, 0, CRegistryScriptMode::Write},
    };
    for (const Case& c : cases) {
        // Labels each failure with the index of its case in the array.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        const CRegistryScriptLine line = CRegistryScriptLine::Parse(c.line, Tokens(), false);
        ASSERT_EQ(line.kind, CRegistryScriptLineKind::Value);
        EXPECT_EQ(Str(line.keyPath), u"Key");
        EXPECT_EQ(Str(line.valueName), c.name);
        EXPECT_EQ(line.isString, c.isString);
        if (!c.isString) {
            EXPECT_EQ(line.dwordValue, c.dword);
        }
        EXPECT_EQ(line.mode, c.mode);
    }
}

TEST(CRegistryScriptLine, ExpandsEveryTokenOfEveryField)
{
    // One line uses every token across the key, name and data fields. The data holds a quoted
    // [CUSTOMART] and then a second, unquoted one.
    const CRegistryScriptLine line = CRegistryScriptLine::Parse(
        u"[PRODUCTWITHVERSION].File\\[PRODUCTNAME]|[LAUNCHERNAME]|[INSTALLDIR]x [SYSTEMDIR]y [CURRENTDIR]z "
        u"[EXEPATH] [LAUNCHERPATH] \"[CUSTOMART]fileimage.ico\" [CUSTOMART]b.ico\"|STRING|MODIFY",
        Tokens(), false);
    ASSERT_EQ(line.kind, CRegistryScriptLineKind::Value);
    EXPECT_EQ(Str(line.keyPath), u"Cantora.23.File\\Cantora");
    EXPECT_EQ(Str(line.valueName), u"Launcher.exe");
    // Only the first [CUSTOMART] of a line is expanded.
    EXPECT_EQ(Str(line.data), u"C:\\Program Files\\Cantora\\x C:\\windows\\system32\\y C:\\Package\\z "
                              u"C:\\Program Files\\Cantora\\Cantora.exe C:\\Program Files\\Cantora\\Launcher.exe "
                              u"\"C:\\Art\\fileimage.ico\" [CUSTOMART]b.ico\"");
}

TEST(CRegistryScriptLine, TokenValuesCannotReshapeTheLineOrExpandAgain)
{
    // These token values would change the line if they were rescanned: bars in the product name, a
    // token inside the install dir, and a [CUSTOMART] with a quote in the launcher path, which is
    // used here as the type field.
    CRegistryScriptTokens tokens = Tokens();
    tokens.productName = u"A|B|C|D|E";
    tokens.installDir = u"C:\\[EXEPATH]\\";
    tokens.launcherPath = u"[CUSTOMART]x\"";
    const CRegistryScriptLine line =
        CRegistryScriptLine::Parse(u"Software\\[PRODUCTNAME]|Name|[INSTALLDIR]|[LAUNCHERPATH]|MODIFY", tokens, false);
    ASSERT_EQ(line.kind, CRegistryScriptLineKind::Value);
    // The bars stay inside the key path because the fields were split before expansion.
    EXPECT_EQ(Str(line.keyPath), u"Software\\A|B|C|D|E");
    EXPECT_EQ(Str(line.data), u"C:\\[EXEPATH]\\");
    // The type field expanded to the launcher path, which is not "STRING".
    EXPECT_FALSE(line.isString);

    tokens.launcherPath = u"C:\\L.exe";
    tokens.exePath = u"[CUSTOMART]art.ico\"";
    // exePath spells a [CUSTOMART] with a closing quote, yet it is copied unchanged and not
    // refused.
    const CRegistryScriptLine art = CRegistryScriptLine::Parse(u"Key|V|\"[EXEPATH]\"|STRING|MODIFY", tokens, false);
    EXPECT_EQ(Str(art.data), u"\"[CUSTOMART]art.ico\"\"");

    // Only the script's own "Default" names the unnamed value, not a token that expands to it.
    tokens.productName = u"Default";
    EXPECT_EQ(Str(CRegistryScriptLine::Parse(u"Key|[PRODUCTNAME]|x|STRING|MODIFY", tokens, false).valueName),
              u"Default");
}

TEST(CRegistryScriptLine, AutoplayLinesTakeASecondPassOnlyUnderWow64)
{
    // The raw text holds [AUTOPLAYKEY], and only wow64 = true gives two passes.
    const BXString raw = u"[AUTOPLAYKEY]Handlers\\BXMTPHandler|Provider|[PRODUCTNAME]|STRING|MODIFY";
    const CRegistryScriptLine native = CRegistryScriptLine::Parse(raw, Tokens(), false);
    const CRegistryScriptLine wow64 = CRegistryScriptLine::Parse(raw, Tokens(), true);
    EXPECT_EQ(native.passes, 1);
    EXPECT_EQ(wow64.passes, 2);
    // In both parses the token expands to the fixed AutoPlay key path.
    EXPECT_EQ(Str(wow64.keyPath),
              u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\Handlers\\BXMTPHandler");
    // A token value that spells the token does not earn the second pass.
    CRegistryScriptTokens tokens = Tokens();
    tokens.productName = u"[AUTOPLAYKEY]";
    EXPECT_EQ(CRegistryScriptLine::Parse(u"Key|V|[PRODUCTNAME]|STRING|MODIFY", tokens, true).passes, 1);
    // A line without the token stays at one pass even under WOW64.
    EXPECT_EQ(CRegistryScriptLine::Parse(u"Key|V|x|STRING|MODIFY", Tokens(), true).passes, 1);
}
