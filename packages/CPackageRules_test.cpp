/*
 * Checks the PackageRules namespace against tables of inputs. The tables cover which folder names
 * are accepted, how relative paths resolve strictly inside a base folder, and which temporary
 * extension a file name yields. They also cover where a payload beside the package file is looked
 * for, which folder each copy action targets, and how a registry action's four fields are split
 * and their tokens replaced. Each row is checked in a loop, with its input streamed as UTF-8 so a
 * failing expectation names the row.
 */
#include "CPackageRules.h"

#include <gtest/gtest.h>

using namespace PackageRules;

namespace {

// Turns the string into std::u16string so EXPECT_EQ can compare it with a u"" literal and print
// both sides.
std::u16string Str(const BXString& text)
{
    return std::u16string(text.View());
}

// gtest streams narrow text, so inputs are converted to UTF-8 for the failure message.
std::string Utf8(const BXString& text)
{
    return text.ToUtf8().Get();
}

} // namespace

TEST(PackageRules, SafeFolderNames)
{
    const BXChar* safe[] = {u"Sampler", u"My Plug-in 2.1", u"a.b", u"Ünïcode"};
    // Refused: empty and dot names, separators, drive colons, a trailing dot or space, a leading
    // space, wildcard and pipe characters, reserved device names with or without an extension,
    // control characters, angle brackets and quotes.
    const BXChar* unsafe[] = {u"",    u".",       u"..",   u"..\\x",  u"a\\b",   u"a/b", u"C:x",
                              u"a:b", u"x.",      u"x ",   u" x",     u"a*b",    u"a?b", u"a|b",
                              u"con", u"NUL.txt", u"COM1", u"lpt9.x", u"a\x01b", u"<a>", u"\"q\""};
    for (const BXChar* name : safe)
        EXPECT_TRUE(IsSafeFolderName(name)) << Utf8(name);
    for (const BXChar* name : unsafe)
        EXPECT_FALSE(IsSafeFolderName(name)) << Utf8(name);
}

TEST(PackageRules, ResolveInsideKeepsPathsStrictlyInside)
{
    // The rows show that "." parts, doubled separators and a trailing separator are dropped, and
    // the base's own trailing backslash is not doubled. Any ".." part is refused, even in "a\..\b"
    // which would stay inside.
    struct Case {
        const BXChar* relative;
        const BXChar* resolved; // null: refused
    } cases[] = {
        {u"Skins\\Lounge View", u"C:\\P\\Skins\\Lounge View"},
        {u"a/./b\\\\c\\", u"C:\\P\\a\\b\\c"},
        {u"", nullptr},
        {u".", nullptr},
        {u"\\Windows", nullptr},
        {u"C:\\Windows", nullptr},
        {u"C:x", nullptr},
        {u"\\\\server\\share", nullptr},
        {u"..", nullptr},
        {u"a\\..\\..\\x", nullptr},
        {u"a\\..\\b", nullptr},
        {u"...", nullptr},
        {u"a\\.. \\b", nullptr},
        {u"file:stream", nullptr},
        {u"a\\*", nullptr},
    };
    for (const Case& c : cases) {
        // The sentinel proves that a refused call leaves the output string as it was.
        BXString resolved = u"untouched";
        const bool ok = ResolveInside(u"C:\\P\\", c.relative, resolved);
        EXPECT_EQ(ok, c.resolved != nullptr) << Utf8(c.relative);
        EXPECT_EQ(Str(resolved), c.resolved != nullptr ? c.resolved : u"untouched") << Utf8(c.relative);
    }
}

TEST(PackageRules, TemporaryExtensionOnlyFromThreeLettersOrDigits)
{
    // The rows show the extension is the three characters after the first dot when all three are
    // letters or digits, so "x.mpl.zip" gives mpl. Two characters, or any other character, gives
    // tmp.
    struct Case {
        const BXChar* name;
        const BXChar* extension;
    } cases[] = {{u"list.mpl", u"mpl"}, {u"x.mpl.zip", u"mpl"}, {u".mpl", u"mpl"},  {u"skin.zip", u"zip"},
                 {u"a.7z1", u"7z1"},    {u"payload", u"tmp"},   {u"a.gz", u"tmp"},  {u"a.z\\p", u"tmp"},
                 {u"a.e:x", u"tmp"},    {u"a.?x?", u"tmp"},     {u"a. ..", u"tmp"}, {u"a.ex\x01", u"tmp"}};
    for (const Case& c : cases)
        EXPECT_EQ(Str(TemporaryExtension(c.name)), c.extension) << Utf8(c.name);
}

TEST(PackageRules, LocalPayloadCandidateBesideThePackageFile)
{
    // The name after the last slash of the address is placed in the package file's folder, keeping
    // its case.
    EXPECT_EQ(Str(LocalPayloadCandidate(u"http://h/d/Skin.ZIP", u"C:\\S\\p.vtp")), u"C:\\S\\Skin.ZIP");
    EXPECT_TRUE(LocalPayloadCandidate(u"skin.zip", u"C:\\S\\p.vtp").IsEmpty()); // no slash
    // The rows show that a rar name, a name without a slash, an empty package path, or a name
    // holding backslashes all yield an empty candidate.
    EXPECT_TRUE(LocalPayloadCandidate(u"http://h/d/skin.rar", u"C:\\S\\p.vtp").IsEmpty());
    EXPECT_TRUE(LocalPayloadCandidate(u"http://h/d/skin.zip", u"").IsEmpty());
    EXPECT_EQ(Str(LocalPayloadCandidate(u"http://h/d/zip", u"C:\\S\\p.vtp")), u"C:\\S\\zip");
    EXPECT_TRUE(LocalPayloadCandidate(u"http://h/d/..\\..\\x.zip", u"C:\\S\\p.vtp").IsEmpty());
}

TEST(PackageRules, CopyDestinations)
{
    // Destination null means the action is not a copy; empty means it is a copy whose parameter
    // was refused. Action names match case-sensitively, so the lowercase row is not a copy.
    struct Case {
        const BXChar* action;
        const BXChar* parameter;
        const BXChar* destination; // null: no copy action; empty: refused
    } cases[] = {
        {u"COPY_PLUGINDIR", u"", u"C:\\P\\Plugins\\"},
        {u"COPY_HELPDIR", u"", u"C:\\P\\Help\\"},
        {u"COPY_VISUALIZATIONS", u"", u"C:\\P\\Visualizations\\Pk\\"},
        {u"COPY_CAPTIONPANELS", u"", u"C:\\P\\Visualizations\\Caption Panel\\Pk\\"},
        {u"COPY_SCENEFORGE", u"", u"C:\\P\\Visualizations\\Scene Forge\\"},
        {u"COPY_VISSCRIPTS", u"", u"C:\\P\\Visualizations\\Scene Forge\\Pk\\"},
        {u"COPY_SYSDIR", u"", u"C:\\W\\S\\"},
        {u"COPY_WINDIR", u"", u"C:\\W\\"},
        {u"COPY_DIRECTORY", u"FullSkins\\Blue", u"C:\\P\\Skins\\Lounge View\\Blue\\"},
        {u"COPY_DIRECTORY", u"..\\Other", u""},
        {u"COPY_DIRECTORY", u"", u""},
        {u"COPY_DIRECTORY", u"C:\\Windows", u""},
        {u"COPY_ELSEWHERE", u"", u"C:\\P\\"},
        {u"copy_plugindir", u"", nullptr},
        {u"DELETE", u"", nullptr},
    };
    for (const Case& c : cases) {
        BXString destination;
        bool refused = false;
        // Arguments: program folder, package name "Pk", system folder and windows folder, matching
        // the expected rows.
        const bool isCopy =
            CopyDestination(c.action, c.parameter, u"C:\\P\\", u"Pk", u"C:\\W\\S\\", u"C:\\W\\", destination, refused);
        EXPECT_EQ(isCopy, c.destination != nullptr) << Utf8(c.action);
        if (c.destination != nullptr) {
            // The refused flag is only checked for copy actions, and the destination only when not
            // refused.
            EXPECT_EQ(refused, c.destination[0] == 0) << Utf8(c.action) << Utf8(c.parameter);
            if (!refused) {
                EXPECT_EQ(Str(destination), c.destination) << Utf8(c.action);
            }
        }
    }
}

TEST(PackageRules, RegistryActionFieldsAndTokens)
{
    RegistryAction action;
    // The fields are root, key, value name and data. [NameWithVersion] takes the second argument,
    // and <PROGRAMPATH> takes the program folder without its trailing backslash.
    ASSERT_TRUE(ParseRegistryAction(u"HKEY_LOCAL_MACHINE|Software\\[NameWithVersion]\\X|Dir|<PROGRAMPATH>\\Sub",
                                    u"Cantora 23", u"C:\\P\\", action));
    EXPECT_EQ(RootCode(action.root), 1);
    EXPECT_EQ(Str(action.key), u"Software\\Cantora 23\\X");
    EXPECT_EQ(Str(action.valueName), u"Dir");
    EXPECT_EQ(Str(action.data), u"C:\\P\\Sub");
    ASSERT_TRUE(ParseRegistryAction(u"HKCU|K|N|[PROGRAMPATH]", u"", u"C:\\P\\", action));
    EXPECT_EQ(RootCode(action.root), 0);
    EXPECT_EQ(Str(action.data), u"C:\\P");
    // Three fields instead of four make the parse fail.
    EXPECT_FALSE(ParseRegistryAction(u"HKEY_CURRENT_USER|K|N", u"", u"C:\\P\\", action));
    // Root names match case-sensitively; a lowercase name gets code 0, the same code HKCU gets.
    EXPECT_EQ(RootCode(u"hkey_local_machine"), 0);
    EXPECT_EQ(RootCode(u"HKEY_CURRENT_CONFIG"), 4);
}
