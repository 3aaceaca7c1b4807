/*
 * Exercises CInstallationRecords against the registry. The fixture holds a BXTestRegistry for the
 * local-machine and current-user hives, plus a package folder with a real versioned program file.
 * Each test sets the shared install options in SetUp, calls one or two record methods and compares
 * whole keys with ReadKey, so any extra or missing value fails. Cases cover the earlier-install
 * search, reinstall and portable runs, and the first-install and counter updates.
 */
#include "CInstallationRecords.h"

#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CInstallOptions.h"

#include <gtest/gtest.h>

namespace {

// The uninstall root with a trailing backslash, so a sub-key name can be appended directly.
const std::wstring kUninstall = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::wstring kRecord = L"Software\\Brenix\\Coravel\\Installations\\Cantora 23";
const std::wstring kInstaller = L"Software\\Brenix\\Cantora 23\\Installer";
const std::wstring kProperties = L"Software\\Brenix\\Cantora 23\\Properties";

class CInstallationRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GetInstallOptions returns one shared record that the tests change, so it is copied here
        // and restored in TearDown.
        m_saved = GetInstallOptions();
        CInstallOptions& options = GetInstallOptions();
        // The trailing backslash matters, because the uninstall string is built by plain
        // appending.
        options.Destination = u"C:\\Program Files\\Cantora 23\\";
        options.UninstallKeyName = u"Cantora 23";
        options.Portable = false;
        options.DistributorID = u"";
        // The package's program file: a library with version 2.0.0.1 under the program file's name.
        const std::filesystem::path vantune = m_package.Path() / "Vantune";
        std::filesystem::create_directories(vantune);
        // The copied library gives CVersionInfo a readable version, which the record test expects
        // as its Version value.
        std::filesystem::copy_file(TestBinaryFolder() + L"bx_engine_v2.dll", vantune / "Cantora.exe");
        m_packageFolder = BXString(m_package.Path().wstring().c_str());
        // The constructor expects the package folder with a trailing backslash.
        m_packageFolder.Append(u'\\');
    }
    void TearDown() override { GetInstallOptions() = m_saved; }

    void SeedEntry(const std::wstring& name, const std::wstring& publisher)
    {
        // Seeds an uninstall entry with only a Publisher value, which is all the finder reads.
        SeedKey(HKEY_LOCAL_MACHINE, kUninstall + name, {{L"Publisher", publisher}});
    }

    BXTestRegistry m_registry{HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
    BXScopedTempFolder m_package;
    BXString m_packageFolder;
    CInstallOptions m_saved;
};

TEST_F(CInstallationRecordsTest, FindEarlierInstallation)
{
    // One table row per scenario: the seeded entries, then the expected key name, found flag and
    // other versions in the order they are listed.
    struct Case {
        const char* what;
        std::vector<std::pair<std::wstring, std::wstring>> entries; // name, publisher
        const BXChar* name;
        bool found;
        std::vector<const BXChar*> others;
    };
    // The rows show the rules. An exact maker match is found, while a foreign publisher or a
    // missing Publisher drops an entry and a different prefix is ignored. A case-only difference
    // counts as another version and forces a suffixed name, and the older publisher form is
    // accepted.
    const Case cases[] = {
        {"this and an older version",
         {{L"Cantora 22", L"Brenix, Inc."}, {L"Cantora 23", L"Brenix, Inc."}},
         u"Cantora 23",
         true,
         {u"Cantora 22"}},
        {"only the older version", {{L"Cantora 22", L"Brenix, Inc."}}, u"Cantora 23", false, {u"Cantora 22"}},
        {"foreign entry of the same name is not listed", {{L"Cantora 23", L"Someone Else"}}, u"Cantora 23", false, {}},
        {"maker's entry in other case gets a suffix",
         {{L"cantora 23", L"BRENIX, INC."}},
         u"Cantora 23 (1)",
         false,
         {u"cantora 23"}},
        {"older company form accepted", {{L"Cantora 21", L"Brenix Inc"}}, u"Cantora 23", false, {u"Cantora 21"}},
        {"entry without publisher ignored", {{L"Cantora 22", L""}}, u"Cantora 23", false, {}},
        {"other prefixes ignored", {{L"Vantune 23", L"Brenix, Inc."}}, u"Cantora 23", false, {}},
        {"no uninstall entries at all", {}, u"Cantora 23", false, {}},
    };
    for (const Case& c : cases) {
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kUninstall.c_str());
        for (const auto& [name, publisher] : c.entries) {
            // An empty publisher seeds a key without a Publisher value, so ReadString fails rather
            // than reading empty text.
            if (publisher.empty())
                SeedKey(HKEY_LOCAL_MACHINE, kUninstall + name, {{L"DisplayName", name}});
            else
                SeedEntry(name, publisher);
        }
        const CEarlierInstallation earlier = CInstallationRecords::FindEarlierInstallation();
        EXPECT_EQ(BXString(c.name), earlier.uninstallKeyName) << c.what;
        EXPECT_EQ(c.found, earlier.found) << c.what;
        ASSERT_EQ(int32_t(c.others.size()), earlier.otherVersions.GetCount()) << c.what;
        for (size_t i = 0; i < c.others.size(); ++i)
            EXPECT_EQ(BXString(c.others[i]), earlier.otherVersions[int32_t(i)]) << c.what;
    }
}

TEST_F(CInstallationRecordsTest, RecordWrittenWholeAndGuidKeptOnReinstall)
{
    // An existing, empty installer key, so the test sees exactly the values written.
    SeedKey(HKEY_CURRENT_USER, kInstaller, {});
    GetInstallOptions().DistributorID = u"DIST7";
    CInstallationRecords records(m_packageFolder);
    records.WriteInstallationRecord();

    const auto record = ReadKey(HKEY_LOCAL_MACHINE, kRecord);
    // Six values are expected: Path, Version, OS Version, Launcher Name, Uninstall Key and GUID;
    // nothing else may be written.
    ASSERT_EQ(6u, record.size());
    EXPECT_EQ(Sz(L"C:\\Program Files\\Cantora 23\\"), record.at(L"Path"));
    EXPECT_EQ(Sz(L"2.0.0.1"), record.at(L"Version"));
    // Only the type is checked, since the OS version code depends on the machine running the test.
    EXPECT_EQ(REG_DWORD, record.at(L"OS Version").type);
    EXPECT_EQ(Sz(L"Coravel Launcher"), record.at(L"Launcher Name"));
    EXPECT_EQ(Sz(L"Cantora 23"), record.at(L"Uninstall Key"));
    const std::wstring guid = record.at(L"GUID").text;
    // 38 characters is the length of a GUID in its braced text form.
    EXPECT_EQ(38u, guid.size());
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"", Sz(L"Cantora 23")}}),
              ReadKey(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Coravel\\Installations"));
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Distributor ID", Sz(L"DIST7")},
                                                {L"Install Directory", Sz(L"C:\\Program Files\\Cantora 23\\")}}),
              ReadKey(HKEY_CURRENT_USER, kInstaller));

    // A second write with a new destination must update Path but keep the GUID made by the first.
    GetInstallOptions().Destination = u"D:\\Cantora\\";
    records.WriteInstallationRecord();
    const auto again = ReadKey(HKEY_LOCAL_MACHINE, kRecord);
    EXPECT_EQ(guid, again.at(L"GUID").text);
    EXPECT_EQ(Sz(L"D:\\Cantora\\"), again.at(L"Path"));
}

TEST_F(CInstallationRecordsTest, EmptyGuidReplaced)
{
    // A present but empty GUID is treated like a missing one and replaced.
    SeedKey(HKEY_LOCAL_MACHINE, kRecord, {{L"GUID", L""}});
    CInstallationRecords(m_packageFolder).WriteInstallationRecord();
    EXPECT_EQ(38u, ReadKey(HKEY_LOCAL_MACHINE, kRecord).at(L"GUID").text.size());
}

TEST_F(CInstallationRecordsTest, PortableWritesOnlyTheInstallerValues)
{
    SeedKey(HKEY_CURRENT_USER, kInstaller, {});
    GetInstallOptions().Portable = true;
    CInstallationRecords records(m_packageFolder);
    records.WriteInstallationRecord();
    records.WriteUninstallEntry();
    // With Portable set, neither the machine-wide record tree nor the uninstall entry is created,
    // yet Install Directory is still written. Distributor ID is absent because SetUp leaves it
    // empty.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Brenix\\Coravel"));
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, kUninstall + L"Cantora 23"));
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Install Directory", Sz(L"C:\\Program Files\\Cantora 23\\")}}),
              ReadKey(HKEY_CURRENT_USER, kInstaller));
}

TEST_F(CInstallationRecordsTest, MissingInstallerKeyIsCreatedForTheInstallerValues)
{
    GetInstallOptions().DistributorID = u"4711";
    CInstallationRecords(m_packageFolder).WriteInstallationRecord();
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Install Directory", Sz(L"C:\\Program Files\\Cantora 23\\")},
                                                {L"Distributor ID", Sz(L"4711")}}),
              ReadKey(HKEY_CURRENT_USER, kInstaller));
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kRecord));
}

TEST_F(CInstallationRecordsTest, UninstallEntryWrittenWhole)
{
    // A suffixed key name, as the finder yields on a name clash, to show that the entry goes under
    // UninstallKeyName.
    GetInstallOptions().UninstallKeyName = u"Cantora 23 (1)";
    CInstallationRecords(m_packageFolder).WriteUninstallEntry();
    const std::wstring web = L"https://www.brenix.example/";
    const std::map<std::wstring, RegValue> expected = {
        {L"DisplayName", Sz(L"Cantora 23 Media Player")},
        {L"HelpLink", Sz(web)},
        {L"URLUpdateInfo", Sz(web)},
        {L"URLInfoAbout", Sz(web)},
        {L"InstallLocation", Sz(L"C:\\Program Files\\Cantora 23\\")},
        {L"Publisher", Sz(L"Brenix, Inc.")},
        {L"DisplayVersion", Sz(L"23.0.1")},
        {L"DisplayIcon", Sz(L"")},
        {L"UninstallString", Sz(L"C:\\Program Files\\Cantora 23\\BXMediaUninstall.exe")},
    };
    EXPECT_EQ(expected, ReadKey(HKEY_LOCAL_MACHINE, kUninstall + L"Cantora 23 (1)"));
}

TEST_F(CInstallationRecordsTest, FirstInstallValues)
{
    // A pristine first installation has no "Properties" yet.
    CInstallationRecords::UpdateFirstInstallValues(false);
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Install - First Install", Dword(1)},
                                                {L"Install - First Install Date", Sz(L"2026-12-12 15:00:00")},
                                                {L"Install - Number Runs Total", Dword(0)}}),
              ReadKey(HKEY_CURRENT_USER, kProperties));

    ::RegDeleteTreeW(HKEY_CURRENT_USER, kProperties.c_str());
    // Properties is recreated empty so the second call's result shows only what overExisting
    // writes.
    SeedKey(HKEY_CURRENT_USER, kProperties, {});
    CInstallationRecords::UpdateFirstInstallValues(true);
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Install - First Install", Dword(0)},
                                                {L"File Associations - Set", Dword(1)}}),
              ReadKey(HKEY_CURRENT_USER, kProperties));
}

TEST_F(CInstallationRecordsTest, InstallCounters)
{
    SeedKey(HKEY_CURRENT_USER, kProperties, {});
    SeedKey(HKEY_CURRENT_USER, kInstaller, {{L"Release Channel - Pending Install", L"beta"}});
    HKEY key = nullptr;
    ::RegOpenKeyExW(HKEY_CURRENT_USER, kInstaller.c_str(), 0, KEY_ALL_ACCESS, &key);
    // SeedKey is given text values, so the DWORD run count is set with the raw registry API.
    const DWORD three = 3;
    ::RegSetValueExW(key, L"Release Channel - Pending Install Run Count", 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&three), 4);
    ::RegCloseKey(key);

    // An upgrade raises the install count from none to 1 and leaves the pending release-channel
    // values alone.
    CInstallationRecords::UpdateInstallCounters(true);
    auto installer = ReadKey(HKEY_CURRENT_USER, kInstaller);
    EXPECT_EQ(Dword(1), installer.at(L"Install - Install Count"));
    EXPECT_EQ(Sz(L"beta"), installer.at(L"Release Channel - Pending Install"));
    EXPECT_EQ(Dword(3), installer.at(L"Release Channel - Pending Install Run Count"));

    // A non-upgrade install raises the count to 2, empties the two pending strings and removes the
    // run count.
    CInstallationRecords::UpdateInstallCounters(false);
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Install - Install Count", Dword(2)},
                                                {L"Release Channel - Pending Install", Sz(L"")},
                                                {L"Release Channel - Pending Install Version", Sz(L"")}}),
              ReadKey(HKEY_CURRENT_USER, kInstaller));
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Install - Number Runs After Last Install", Dword(0)}}),
              ReadKey(HKEY_CURRENT_USER, kProperties));
}

TEST_F(CInstallationRecordsTest, CountersCreateTheInstallerKey)
{
    // Installer is opened with create and Properties without, so only the installer key appears.
    CInstallationRecords::UpdateInstallCounters(false);
    EXPECT_EQ(Dword(1), ReadKey(HKEY_CURRENT_USER, kInstaller).at(L"Install - Install Count"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProperties));
}

} // namespace
