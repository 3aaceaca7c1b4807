/*
 * Checks URL protocol, product list and Default Programs registration against the registry roots
 * held by a BXTestRegistry, and each test expects those roots to start empty. The fixture writes a
 * small type database into a temporary folder and points a CFileTypeDatabase at it. Machine() then
 * passes that database, a program folder and a resource lookup to each CFileAssociationRegistrar.
 * Results are checked by dumping a whole root and comparing it with text parsed by
 * ExpectedRegistryValues, one "path|name|value" line per value, where an empty name stands for the
 * key's default value.
 */
#include "CFileAssociationRegistrar.h"

#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "BXTestRegistry.h"
#include "CAssociationsTestTools.h"
#include "BXRegistrySnapshot.h"

#include <gtest/gtest.h>

namespace {

// Seeds a REG_SZ value the way another program would leave it; the byte count includes the
// terminating null. ASSERT_EQ returns only from this void helper, so a failed key creation skips
// the write without ending the calling test.
void SetString(HKEY root, const wchar_t* path, const wchar_t* name, const std::wstring& text)
{
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), 0);
    ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                     DWORD((text.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
}

// Reports an NT workstation version 5.1. While it is installed through BXScopedSystemFacts, the
// registrar sees that older system, and the last test expects no Default Programs entry.
class XpFacts final : public BXOsSystemFacts {
public:
    bool GetVersion(OSVERSIONINFOEXW* info) override
    {
        *info = {};
        info->dwOSVersionInfoSize = sizeof(*info);
        info->dwMajorVersion = 5;
        info->dwMinorVersion = 1;
        info->dwBuildNumber = 2600;
        info->dwPlatformId = VER_PLATFORM_WIN32_NT;
        info->wServicePackMajor = 3;
        info->wProductType = VER_NT_WORKSTATION;
        return true;
    }
};

class RegistrarShellTest : public testing::Test {
protected:
    RegistrarShellTest()
    {
        // Two extensions, mp3 as audio and mpl as playlist. The Default Programs test expects them
        // to get the File and Playlist ProgIDs.
        m_folder.WriteFile("FileAssociations.xml", R"(<VTFA version="1.0">
<DescriptionTypes><Audio>MPEG Audio (mp3)</Audio><Playlist>mpl</Playlist></DescriptionTypes>
<VTTypes>mp3;mpl</VTTypes></VTFA>)");
        const BXString path(BXFromWide((m_folder.Path() / "FileAssociations.xml").c_str()));
        m_database = std::make_unique<CFileTypeDatabase>([path] { return path; });
    }
    CRegistrarMachine Machine()
    {
        CRegistrarMachine machine;
        machine.programFolder = u"C:\\P\\";
        machine.database = m_database.get();
        // Joins a fixed art folder with the resource name and ignores the integer argument; the
        // expected DefaultIcon value comes from this.
        machine.findResource = [](const BXString& name, int32_t) { return BXString(u"C:\\Art\\") + name; };
        return machine;
    }

    BXTestRegistry m_registry{HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    CAssociationsTestTools m_tools;
    BXScopedTempFolder m_folder;
    std::unique_ptr<CFileTypeDatabase> m_database;
};

// What one registration of the abc scheme leaves: a description with a space after "URL:", an
// empty URL Protocol marker, and an open command that quotes the launcher in the program folder
// and passes /Protocol and %L.
const wchar_t* const kOursAbc = LR"(abc||URL: abc Protocol
abc|URL Protocol|
abc\shell\open\command||"C:\P\Cantora Launcher.exe" /Protocol "%L")";

} // namespace

TEST_F(RegistrarShellTest, ProtocolOfACleanSystemIsWrittenOnceAndRemovedWhole)
{
    CFileAssociationRegistrar registrar(Machine());
    // Only the scheme before "://" names the key; the rest of the URL does not appear in the
    // expected values.
    registrar.RegisterUrlProtocol(u"abc://ignored", true, u"/Protocol");
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), ExpectedRegistryValues(kOursAbc));
    // Already ours: nothing written, no backups of our own values.
    registrar.RegisterUrlProtocol(u"abc", true, u"/Protocol");
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), ExpectedRegistryValues(kOursAbc));
    // On a clean system, unregistering deletes the whole protocol key, not just its values.
    registrar.RegisterUrlProtocol(u"abc", false, u"/Protocol");
    EXPECT_FALSE(KeyExists(HKEY_CLASSES_ROOT, L"abc"));
}

TEST_F(RegistrarShellTest, AnotherProgramsProtocolIsBackedUpAndGivenBack)
{
    SetString(HKEY_CLASSES_ROOT, L"abc", L"", L"URL:Other Protocol");
    SetString(HKEY_CLASSES_ROOT, L"abc", L"URL Protocol", L"");
    SetString(HKEY_CLASSES_ROOT, L"abc\\shell\\open\\command", L"", L"other.exe \"%1\"");
    const auto before = DumpRegistryValues(HKEY_CLASSES_ROOT);
    CFileAssociationRegistrar registrar(Machine());
    registrar.RegisterUrlProtocol(u"abc", false, u"/Protocol");
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), before);

    registrar.RegisterUrlProtocol(u"abc", true, u"/Protocol");
    // Our values replace the other program's, which are kept beside them under backup names built
    // from the ProgID stem; the space in "URL Protocol" is dropped.
    std::map<std::wstring, std::wstring> expected = ExpectedRegistryValues(kOursAbc);
    expected.merge(ExpectedRegistryValues(LR"(abc|Cantora.23.Default.BAK|URL:Other Protocol
abc|Cantora.23.URLProtocol.BAK|
abc\shell\open\command|Cantora.23.Default.BAK|other.exe "%1")"));
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), expected);
    registrar.RegisterUrlProtocol(u"abc", false, u"/Protocol");
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), before);
}

TEST_F(RegistrarShellTest, NamesThatAreNotOneKeyAreRefused)
{
    CFileAssociationRegistrar registrar(Machine());
    // An empty name, an empty scheme, and names with a backslash that would reach a nested key all
    // write nothing.
    for (const BXChar* name : {u"", u"://x", u"a\\b", u"Software\\Classes"})
        registrar.RegisterUrlProtocol(name, true, u"/Protocol");
    EXPECT_TRUE(DumpRegistryValues(HKEY_CLASSES_ROOT).empty());
}

TEST_F(RegistrarShellTest, ProductListsSkipEmptyItemsAndUseTheExecutableWithoutALauncher)
{
    // Without a launcher name, the commands point at the main executable in the program folder.
    m_tools.m_items.erase(IBXSettings::kLauncherName);
    m_tools.m_items[IBXSettings::kProtocols] = u"cantora;;pod://feed";
    m_tools.m_items[IBXSettings::kMimeTypes] = u"audio/x-cantora;;nolabel";
    CFileAssociationRegistrar registrar(Machine());
    registrar.RegisterProductTypes(true);
    EXPECT_EQ(DumpRegistryValues(HKEY_CLASSES_ROOT), ExpectedRegistryValues(LR"(.vtm||Cantora.23.Mime
.vtm|PerceivedType|
.vtm|Content Type|
Mime\Database\Content Type\audio/x-cantora|Extension|.vtm
cantora||URL: cantora Protocol
cantora|URL Protocol|
cantora\shell\open\command||"C:\P\Cantora.exe" /Protocol "%L"
pod||URL: pod Protocol
pod|URL Protocol|
pod\shell\open\command||"C:\P\Cantora.exe" /Protocol "%L")"));
}

TEST_F(RegistrarShellTest, DefaultProgramsEntryReplacesTheEarlierExtensionList)
{
    // A value left by an earlier stem must be gone afterwards, replaced by the database's
    // extensions.
    SetString(HKEY_LOCAL_MACHINE, L"Software\\Clients\\Media\\Cantora Media\\Capabilities\\FileAssociations", L".old",
              L"Cantora.22.File");
    CFileAssociationRegistrar registrar(Machine());
    registrar.RegisterDefaultProgramsEntry();
    EXPECT_EQ(DumpRegistryValues(HKEY_LOCAL_MACHINE),
              ExpectedRegistryValues(LR"(Software\Clients\Media\Cantora Media||Cantora Media
Software\Clients\Media\Cantora Media\shell\open\command||C:\P\Cantora.exe
Software\Clients\Media\Cantora Media\DefaultIcon||C:\Art\Application.ico
Software\Clients\Media\Cantora Media\Capabilities|ApplicationName|Cantora Media
Software\Clients\Media\Cantora Media\Capabilities|ApplicationDescription|Cantora Media
Software\Clients\Media\Cantora Media\Capabilities\FileAssociations|.mp3|Cantora.23.File
Software\Clients\Media\Cantora Media\Capabilities\FileAssociations|.mpl|Cantora.23.Playlist
Software\RegisteredApplications|Cantora Media|Software\Clients\Media\Cantora Media\Capabilities)"));
    // Both association keys are created even though they get no values here.
    EXPECT_TRUE(
        KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Clients\\Media\\Cantora Media\\Capabilities\\URLAssociations"));
    EXPECT_TRUE(
        KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Clients\\Media\\Cantora Media\\Capabilities\\MimeAssociations"));
}

TEST_F(RegistrarShellTest, DefaultProgramsEntryListsFileExtensionsButNoDiscTypes)
{
    // The disc types are listed under OTTypes; only mp3 and wsz may reach FileAssociations, and
    // wsz gets the Pack ProgID.
    m_folder.WriteFile("FileAssociations.xml", R"(<VTFA version="1.0">
<DescriptionTypes><Audio>MPEG Audio (mp3)</Audio>
<Unknown>Audio CD (cdaudiodisc);DVD Video (dvdvideodisc);Blu-ray Disc (bluraydisc);Pack (wsz)</Unknown></DescriptionTypes>
<VTTypes>mp3;wsz</VTTypes><OTTypes>cdaudiodisc;dvdvideodisc;bluraydisc</OTTypes></VTFA>)");
    CFileAssociationRegistrar registrar(Machine());
    registrar.RegisterDefaultProgramsEntry();
    EXPECT_EQ(DumpRegistryValues(HKEY_LOCAL_MACHINE,
                                 L"Software\\Clients\\Media\\Cantora Media\\Capabilities\\FileAssociations"),
              ExpectedRegistryValues(L"|.mp3|Cantora.23.File\n|.wsz|Cantora.23.Pack"));
    EXPECT_TRUE(DumpRegistryValues(HKEY_CLASSES_ROOT).empty());
}

TEST_F(RegistrarShellTest, NoDefaultProgramsEntryOnXpOrWithoutAClientName)
{
    {
        XpFacts facts;
        // The override lives only inside this block, so the registrar below sees the real system
        // facts again.
        BXScopedSystemFacts scoped(facts);
        CFileAssociationRegistrar registrar(Machine());
        registrar.RegisterDefaultProgramsEntry();
    }
    EXPECT_TRUE(DumpRegistryValues(HKEY_LOCAL_MACHINE).empty());
    // Removing this name entry must also stop the entry from being written.
    m_tools.m_names.erase(5);
    CFileAssociationRegistrar registrar(Machine());
    registrar.RegisterDefaultProgramsEntry();
    EXPECT_TRUE(DumpRegistryValues(HKEY_LOCAL_MACHINE).empty());
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Clients"));
}
