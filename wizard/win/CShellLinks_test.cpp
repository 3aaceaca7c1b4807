/*
 * Checks CreateShellLink and CreateShortcutIfTargetExists against real link files in a temporary
 * folder, reading each one back through IShellLinkW. A fixture initialises COM for each test, and
 * a wrapping factory hides the Unicode interface to force the ANSI path with a chosen code page.
 * The cases cover round trips with non-ASCII text, refusal of text the code page cannot hold, a
 * factory with no link class, a save into a missing folder, and the target-exists check. Log
 * records read through m_tools confirm which branch ran.
 */
#include "BXComPtr.h"
#include "BXScopedTempFolder.h"
#include "CEngineTestTools.h"
#include "CShellLinks.h"

#include <objbase.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Fields filled by ReadLink; iconIndex starts at -1, so an index that was never read differs from
// index 0.
struct LinkContent {
    std::wstring target;
    std::wstring arguments;
    std::wstring icon;
    int iconIndex = -1;
    std::wstring workingFolder;
};

// Reads a link back through the Unicode interface; false when it does not load.
bool ReadLink(const std::wstring& path, LinkContent& content)
{
    BXComPtr<IShellLinkW> link;
    if (FAILED(
            ::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW), link.PutVoid())))
        return false;
    BXComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(__uuidof(IPersistFile), file.PutVoid())) ||
        FAILED(file->Load(path.c_str(), STGM_READ)))
        return false;
    // One buffer of 1024 characters serves all four getters; the paths in these tests stay well
    // below that.
    wchar_t text[1024] = {};
    // SLGP_RAWPATH returns the path as stored, without expanding environment variables, so the
    // test compares exactly what CreateShellLink set.
    link->GetPath(text, 1024, nullptr, SLGP_RAWPATH);
    content.target = text;
    // The buffer is emptied before each getter, so one that writes nothing gives an empty string
    // rather than the previous field.
    text[0] = 0;
    link->GetArguments(text, 1024);
    content.arguments = text;
    text[0] = 0;
    link->GetIconLocation(text, 1024, &content.iconIndex);
    content.icon = text;
    text[0] = 0;
    // CreateShellLink never sets a working folder, so the tests expect this to read back empty.
    link->GetWorkingDirectory(text, 1024);
    content.workingFolder = text;
    return true;
}

// Converts a wide test string into the BXString form the functions under test take.
BXString Text(const std::wstring& text)
{
    return BXString(BXFromWide(text.c_str()));
}

class ShellLinksTest : public ::testing::Test {
protected:
    // A single-threaded apartment for the shell link objects. The result is kept so TearDown
    // balances only a successful call, which includes S_FALSE when COM was already initialised on
    // the thread.
    void SetUp() override { m_com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    void TearDown() override
    {
        if (SUCCEEDED(m_com))
            ::CoUninitialize();
    }
    // Every link is written into the test's own temporary folder.
    std::wstring Path(const wchar_t* name) const { return (m_temp.Path() / name).wstring(); }
    // A factory that cannot give the Unicode interface, so the ANSI one is used.
    static CShellLinkFactory AnsiOnly(UINT codePage)
    {
        // Wraps the default creator, so the ANSI request still reaches the real shell link class.
        CShellLinkFactory factory = DefaultShellLinkFactory();
        auto create = factory.create;
        factory.create = [create](REFIID riid, void** object) -> HRESULT {
            // The out pointer is cleared and E_NOINTERFACE returned, which CreateShellLink logs as
            // its fallback reason.
            if (IsEqualIID(riid, __uuidof(IShellLinkW))) {
                *object = nullptr;
                return E_NOINTERFACE;
            }
            return create(riid, object);
        };
        // The code page the ANSI path converts into; the tests use 1252.
        factory.ansiCodePage = codePage;
        return factory;
    }

    // Stays E_FAIL until SetUp runs, so TearDown never uninitialises COM it did not initialise.
    HRESULT m_com = E_FAIL;
    BXScopedTempFolder m_temp;
    CEngineTestTools m_tools;
};

// One row per link: the file name below the temporary folder, then the texts passed to
// CreateShellLink. An empty icon means none is set.
struct LinkCase {
    const wchar_t* name;
    const wchar_t* target;
    const wchar_t* arguments;
    const wchar_t* icon;
};

TEST_F(ShellLinksTest, WrittenLinksReadBackThroughTheUnicodeInterface)
{
    const LinkCase cases[] = {
        {L"Plain.lnk", L"C:\\Program Files\\Brenix\\Cantora 23\\Cantora.exe", L"", L""},
        {L"Network Host.lnk", L"C:\\Program Files\\Brenix\\Cantora 23\\Cantora Launcher.exe", L"/NetworkHost",
         L"C:\\Program Files\\Brenix\\Cantora 23\\Data\\Default Art\\Server.ico"},
        // Arguments and icon outside every ANSI code page keep their Unicode form. (Wine
        // reads a target back from the link's ANSI path, so the target stays in code page 1252.)
        {L"M\u00fcsik \u266a \u6b4c.lnk", L"C:\\M\u00fcsik\\Cantora.exe", L"/Play \"\u266a\"",
         L"C:\\M\u00fcsik \u266a\\\u6b4c.ico"},
    };
    for (const LinkCase& c : cases) {
        // The trace shows the link name in the narrow form of std::filesystem::path.
        SCOPED_TRACE(testing::Message() << std::filesystem::path(c.name).string());
        const std::wstring link = Path(c.name);
        const std::wstring target = c.target;
        // With the default factory the Unicode interface is used, so each text is written
        // unchanged.
        ASSERT_EQ(CreateShellLink(Text(target), Text(link), Text(c.arguments), Text(c.icon)), S_OK);
        LinkContent content;
        ASSERT_TRUE(ReadLink(link, content));
        EXPECT_EQ(content.target, target);
        EXPECT_EQ(content.arguments, c.arguments);
        EXPECT_EQ(content.icon, c.icon);
        // The index is checked only where an icon was given; for the other rows it is whatever the
        // shell reports.
        if (c.icon[0] != 0) {
            EXPECT_EQ(content.iconIndex, 0);
        }
        EXPECT_EQ(content.workingFolder, L"");
    }
    // None of the three links may have gone through the ANSI path.
    EXPECT_FALSE(m_tools.Logged(int32_t(BXLogId::ShellLinkAnsiFallback)));
}

// Forces the ANSI path with code page 1252, which holds é exactly, and checks that the link reads
// back with the same Unicode text.
TEST_F(ShellLinksTest, AnsiFallbackWritesTextTheCodePageHolds)
{
    const std::wstring link = Path(L"Fallback.lnk");
    const std::wstring target = L"C:\\Caf\u00e9\\Cantora.exe";
    ASSERT_EQ(CreateShellLink(Text(target), Text(link), BXString(u"/Caf\u00e9"), BXString(u"C:\\Caf\u00e9\\a.ico"),
                              AnsiOnly(1252)),
              S_OK);
    // The fallback record proves the link was written through IShellLinkA.
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::ShellLinkAnsiFallback)));
    LinkContent content;
    ASSERT_TRUE(ReadLink(link, content));
    EXPECT_EQ(content.target, target);
    EXPECT_EQ(content.arguments, L"/Caf\u00e9");
    EXPECT_EQ(content.icon, L"C:\\Caf\u00e9\\a.ico");
}

// The texts are char16_t, so they go straight into BXString without the Text conversion.
struct LossyCase {
    const char* what;
    const char16_t* target;
    const char16_t* arguments;
    const char16_t* icon;
};

// In each row exactly one string cannot be held in code page 1252, while the others convert.
TEST_F(ShellLinksTest, AnsiFallbackRefusesTextTheCodePageCannotHold)
{
    // U+0101 has a best-fit "a" in code page 1252, U+266A only the default "?": either names another file.
    const LossyCase cases[] = {
        {"best-fit target", u"C:\\M\u0101ster\\Cantora.exe", u"", u""},
        {"default-character target", u"C:\\\u266a\\Cantora.exe", u"", u""},
        {"arguments", u"C:\\Cantora\\Cantora.exe", u"/Open \u6b4c", u""},
        {"icon", u"C:\\Cantora\\Cantora.exe", u"", u"C:\\\u266a\\a.ico"},
    };
    for (const LossyCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one link name; none may be written, so a leftover file would also fail
        // the next row's exists check.
        const std::wstring link = Path(L"Lossy.lnk");
        // Counting records before the call lets each row prove exactly one lossy record of its
        // own.
        const size_t before = m_tools.LogTexts(int32_t(BXLogId::ShellLinkLossy)).size();
        EXPECT_EQ(
            CreateShellLink(BXString(c.target), Text(link), BXString(c.arguments), BXString(c.icon), AnsiOnly(1252)),
            E_INVALIDARG);
        // The refusal comes before FillAndSave, so the file never appears.
        EXPECT_FALSE(std::filesystem::exists(link));
        EXPECT_EQ(m_tools.LogTexts(int32_t(BXLogId::ShellLinkLossy)).size(), before + 1);
    }
    // Holds across all four rows together.
    EXPECT_FALSE(m_tools.Logged(int32_t(BXLogId::ShellLinkCreated)));
}

// A factory that fails for both interfaces: the Unicode attempt falls back, the ANSI attempt fails
// again, and that second error is the result.
TEST_F(ShellLinksTest, NoLinkObjectAtAllReturnsItsError)
{
    CShellLinkFactory factory;
    factory.create = [](REFIID, void** object) {
        *object = nullptr;
        return REGDB_E_CLASSNOTREG;
    };
    const std::wstring link = Path(L"None.lnk");
    EXPECT_EQ(CreateShellLink(BXString(u"C:\\a.exe"), Text(link), BXString(), BXString(), factory),
              REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(std::filesystem::exists(link));
    // The failure is logged through Fail under the step "creating the shell link object".
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::ShellLinkFailed)));
}

// The default factory gives a real link object, so only IPersistFile::Save fails, because the
// folder does not exist.
TEST_F(ShellLinksTest, SaveIntoAMissingFolderFails)
{
    const std::wstring link = Path(L"Missing\\Folder\\A.lnk");
    EXPECT_TRUE(FAILED(CreateShellLink(BXString(u"C:\\a.exe"), Text(link), BXString(), BXString())));
    EXPECT_FALSE(std::filesystem::exists(link));
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::ShellLinkFailed)));
}

TEST_F(ShellLinksTest, ShortcutOnlyForAnExistingTarget)
{
    // The target and the link both lie in the temporary folder; the target does not exist yet.
    const std::wstring target = Path(L"Cantora.exe");
    const std::wstring link = Path(L"Cantora.lnk");
    EXPECT_FALSE(CreateShortcutIfTargetExists(Text(link), Text(target), BXString(), BXString()));
    EXPECT_FALSE(std::filesystem::exists(link));
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::ShortcutTargetMissing)));

    // A folder of the target's name is not a target.
    std::filesystem::create_directory(target);
    EXPECT_FALSE(CreateShortcutIfTargetExists(Text(link), Text(target), BXString(), BXString()));
    // Removed so a file of the same name can be written next.
    std::filesystem::remove(target);

    // Any existing file is enough; two bytes suffice.
    std::ofstream(std::filesystem::path(target)) << "MZ";
    EXPECT_TRUE(CreateShortcutIfTargetExists(Text(link), Text(target), BXString(u"/x"), BXString()));
    LinkContent content;
    ASSERT_TRUE(ReadLink(link, content));
    EXPECT_EQ(content.target, target);
    EXPECT_EQ(content.arguments, L"/x");
}

} // namespace
