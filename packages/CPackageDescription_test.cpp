/*
 * Tests CPackageDescription on sample texts in both forms, and tests CIniText's lookup rules
 * directly. kXml is a format string whose single placeholder takes the version attribute, so one
 * package text checks the version rule end to end through Read and Usable. Str and Utf8 convert
 * BXString results for gtest comparisons and failure messages.
 */
#include "CPackageDescription.h"

#include <gtest/gtest.h>

namespace {

std::u16string Str(const BXString& text)
{
    return std::u16string(text.View());
}

std::string Utf8(const BXString& text)
{
    return text.ToUtf8().Get();
}

// Holds two file entries: a plain file with two actions, one lacking Param, and an entry whose
// lower-case FileType still marks it as an address.
const BXChar* kXml = u"<?xml version=\"1.0\"?>\n"
                     u"<VTPF version=\"%s\">\n"
                     u" <Package><Name>Sampler</Name><URL>http://h/x/sampler.zip</URL>\n"
                     u"  <Version>1.2</Version><Action> UNZIPDIR | SAVE_DIR_STRUCT </Action>\n"
                     u"  <HasActions>1</HasActions></Package>\n"
                     u" <Actions>\n"
                     u"  <FileEntry><File>a\\one.dll</File>\n"
                     u"   <Action><Command>COPY_PLUGINDIR</Command><Param></Param></Action>\n"
                     u"   <Action><Command>REG_WA_IN</Command></Action></FileEntry>\n"
                     u"  <FileEntry><FileType>url</FileType><File>http://h/doc.html</File>\n"
                     u"   <Action><Command>RUN</Command><Param>DONTWAIT</Param></Action></FileEntry>\n"
                     u" </Actions>\n"
                     u"</VTPF>\n";

} // namespace

TEST(CPackageDescription, XmlFormReadsPackageAndFileEntriesInOrder)
{
    // "2.0" loses its dot and reads as 2, an accepted version.
    const CPackageDescription d = CPackageDescription::Read(BXString::Formatted(kXml, u"2.0"));
    ASSERT_EQ(d.form, CPackageDescription::Form::Xml);
    EXPECT_TRUE(d.Usable());
    EXPECT_EQ(Str(d.name), u"Sampler");
    EXPECT_EQ(Str(d.url), u"http://h/x/sampler.zip");
    EXPECT_EQ(Str(d.version), u"1.2");
    ASSERT_EQ(d.actions.GetCount(), 2);
    EXPECT_EQ(Str(d.actions[0]), u"UNZIPDIR");
    EXPECT_EQ(Str(d.actions[1]), u"SAVE_DIR_STRUCT");
    EXPECT_TRUE(d.hasFileActions);
    ASSERT_EQ(d.files.size(), 2u);
    EXPECT_EQ(Str(d.files[0].file), u"a\\one.dll");
    EXPECT_FALSE(d.files[0].isUrl);
    ASSERT_EQ(d.files[0].actions.size(), 2u);
    EXPECT_EQ(Str(d.files[0].actions[0].name), u"COPY_PLUGINDIR");
    EXPECT_EQ(Str(d.files[0].actions[1].name), u"REG_WA_IN");
    EXPECT_TRUE(d.files[0].actions[1].parameter.IsEmpty());
    EXPECT_TRUE(d.files[1].isUrl);
    EXPECT_EQ(Str(d.files[1].actions[0].parameter), u"DONTWAIT");
}

TEST(CPackageDescription, VersionRuleDropsDotsAndAcceptsOnly2And20)
{
    struct Case {
        const BXChar* version;
        bool accepted;
    } cases[] = {{u"2.0", true},  {u"2", true}, {u"20", true},  {u"2..0", true}, {u".2", true}, {u"3", false},
                 {u"2.1", false}, {u"", false}, {u"x2", false}, {u"020", true},  {u"-2", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(CPackageDescription::IsAcceptedVersion(c.version), c.accepted) << Utf8(c.version);
        // Every version also goes through Read. The text stays well-formed XML in each case, so
        // the form is always Xml and only Usable follows the rule.
        const CPackageDescription d = CPackageDescription::Read(BXString::Formatted(kXml, c.version));
        EXPECT_EQ(d.Usable(), c.accepted) << Utf8(c.version);
        EXPECT_EQ(d.form, CPackageDescription::Form::Xml);
    }
}

TEST(CPackageDescription, OtherRootOrMissingActionsIsUnusableXml)
{
    // A VTMS root is still well-formed XML, so the text is read as the XML form, never as INI, and
    // is unusable.
    const CPackageDescription other =
        CPackageDescription::Read(u"<VTMS version=\"2\"><Package><Name>n</Name><URL>u</URL><Action>NONE</Action>"
                                  u"</Package></VTMS>");
    EXPECT_EQ(other.form, CPackageDescription::Form::Xml);
    EXPECT_FALSE(other.Usable());
    // Without an Actions element the package fields still make the description usable; files just
    // stays empty.
    const CPackageDescription noActions = CPackageDescription::Read(
        u"<VTPF version=\"2\"><Package><Name>n</Name><URL>u</URL><Action>NONE</Action></Package></VTPF>");
    EXPECT_TRUE(noActions.Usable());
    EXPECT_TRUE(noActions.files.empty());
    const CPackageDescription noName =
        CPackageDescription::Read(u"<VTPF version=\"2\"><Package><URL>u</URL><Action>NONE</Action></Package></VTPF>");
    EXPECT_FALSE(noName.Usable());
}

TEST(CPackageDescription, IniFormReadsActionsFilesAndUrlEntries)
{
    // "[package]" matches "Package" without case, and the quotes around Version are removed.
    // ActionOpt joins the split Action list. The File2 value keeps everything after "URL=",
    // including the blank, and File3 is absent.
    const BXString text =
        u"; sample\r\n[package]\r\nAction = INSTALLMEDIA|DONT_CLEANUP \r\nActionOpt= SAVE_DIR_STRUCT\r\n"
        u"Name=Clips\r\nUrl=clips.zip\r\nVersion=\"3\"\r\n"
        u"[Action]\r\nFile1=clip.mpg\r\nFile1Action1=COPY_DIRECTORY Media\\Clips\r\n"
        u"File1Action2=DELETE\r\nFile2=URL=http://h/a b.html\r\nFile2Action1=RUN DONTWAIT\r\n"
        u"File4=gap.txt\r\n";
    const CPackageDescription d = CPackageDescription::Read(text);
    ASSERT_EQ(d.form, CPackageDescription::Form::Ini);
    EXPECT_TRUE(d.Usable());
    ASSERT_EQ(d.actions.GetCount(), 3);
    EXPECT_EQ(Str(d.actions[0]), u"INSTALLMEDIA");
    EXPECT_EQ(Str(d.actions[1]), u"DONT_CLEANUP");
    EXPECT_EQ(Str(d.actions[2]), u"SAVE_DIR_STRUCT");
    EXPECT_EQ(Str(d.version), u"3");
    EXPECT_TRUE(d.hasFileActions);
    ASSERT_EQ(d.files.size(), 2u); // numbered without gaps: File4 is not reached
    EXPECT_EQ(Str(d.files[0].actions[0].name), u"COPY_DIRECTORY");
    EXPECT_EQ(Str(d.files[0].actions[0].parameter), u"Media\\Clips");
    // "DELETE" contains no blank, so its parameter is empty.
    EXPECT_TRUE(d.files[0].actions[1].parameter.IsEmpty());
    EXPECT_TRUE(d.files[1].isUrl);
    EXPECT_EQ(Str(d.files[1].file), u"http://h/a b.html");
}

TEST(CPackageDescription, IniValuesAreNotCutAt512Characters)
{
    // 700 characters is past the 512 that the test name rules out as a limit.
    const std::u16string longName(700, u'n');
    const BXString text = BXString(u"[Package]\nAction=NONE\nName=") + longName.c_str() + u"\nUrl=x.zip\n";
    const CPackageDescription d = CPackageDescription::Read(text);
    EXPECT_EQ(d.name.GetLength(), 700);
}

TEST(CIniText, FirstSectionAndKeyWinWithoutRegardToCase)
{
    // [a] repeats [A] in another case, so only [A] is searched and its first key "k", with value
    // "1", wins. In [B], "=empty" has an empty key and "novalue" has no "=", so neither gives a
    // "novalue" entry.
    const CIniText ini(u"[A]\nk=1\nK=2\n[a]\nk=3\nj=4\n[B]\n=empty\nnovalue\n");
    EXPECT_EQ(Str(ini.GetOr(u"a", u"K")), u"1");
    BXString value;
    EXPECT_FALSE(ini.Get(u"B", u"novalue", value));
    EXPECT_FALSE(ini.Get(u"C", u"k", value));
}
