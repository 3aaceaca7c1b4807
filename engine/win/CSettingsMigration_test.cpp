/*
 * Tests the two entry points against a test registry for HKEY_CURRENT_USER and a temporary tree.
 * The tree holds a package library, program folders and one application-data folder per version.
 * Each test seeds keys under the previous or current product key and files in the tree, then runs
 * one entry point. It then compares file contents and the registry values below this version's
 * key, which are dumped as "subkey|name" mapped to "TYPE:data". The fixture resets the shared
 * install options before each test and restores them afterwards, so flags set by one test never
 * reach another.
 */
#include "CSettingsMigration.h"

#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CInstallOptions.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// The previous and the current product keys below HKEY_CURRENT_USER: tests seed the first and
// inspect the second, which must end up holding only what the code under test wrote.
const std::wstring kOld = L"Software\\Brenix\\Cantora 22";
const std::wstring kNew = L"Software\\Brenix\\Cantora 23";

// Folders handed to the code end in a backslash because names are appended to them directly, as
// the expected values built from Destination plus "Skins\\Dark.vtskin" show.
BXString Folder(const fs::path& path)
{
    BXString folder(BXFromWide(path.wstring().c_str()));
    folder.Append(u'\\');
    return folder;
}

// Reads the whole file in binary so contents compare byte for byte; a file that does not exist
// reads as an empty string.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CSettingsMigrationTest : public ::testing::Test {
protected:
    // GetInstallOptions returns one shared object, so its state is saved here and put back in
    // TearDown.
    void SetUp() override
    {
        m_saved = GetInstallOptions();
        CInstallOptions& options = GetInstallOptions();
        options = CInstallOptions();
        // Both folders live in the temp tree; only this version's application-data folder is
        // created up front, and each test writes the previous version's files itself.
        options.Destination = Folder(m_temp.Path() / "Program Files" / "Cantora 23");
        options.LibraryFolder = Folder(m_temp.Path() / "Package" / "Library");
        m_appData = m_temp.Path() / "AppData" / "Brenix" / "Cantora 23";
        m_oldAppData = m_temp.Path() / "AppData" / "Brenix" / "Cantora 22";
        fs::create_directories(m_appData);
        // The test tools report this version's folder as the application-data folder, so every
        // copy made by the code lands inside the temp tree.
        m_tools.applicationDataFolder = Folder(m_appData).View();
    }
    void TearDown() override { GetInstallOptions() = m_saved; }

    BXTestRegistry m_registry{HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
    fs::path m_appData;
    fs::path m_oldAppData;
    CInstallOptions m_saved;
};

// Registry values come over with the old program folder replaced by Destination and the old
// version name in paths replaced by the new one, while the library folder and shared settings file
// are copied into this version's folder.
TEST_F(CSettingsMigrationTest, PreviousVersionMovesInWithPathsRewritten)
{
    const std::wstring oldFolder = (m_temp.Path() / "Program Files" / "Cantora 22").wstring() + L"\\";
    SeedKey(HKEY_CURRENT_USER, kOld + L"\\Properties",
            {{L"Library", L"<XMLPH version=\"1.0\"><Item Name=\"LibraryPath\">[App Data Path]Library\\</Item></XMLPH>"},
             {L"Skin Path", oldFolder + L"Skins\\Dark.vtskin"},
             {L"Temp Folder", L"C:\\Users\\u\\AppData\\Roaming\\Brenix\\Cantora 22\\Temp\\"}});
    SeedKey(HKEY_CURRENT_USER, kOld + L"\\Properties\\Libraries\\Main", {{L"Path", L"x"}});
    SeedKey(HKEY_CURRENT_USER, kOld + L"\\Installer", {{L"Install Directory", oldFolder}});
    SeedKey(HKEY_CURRENT_USER, kOld + L"\\Dependencies", {{L"DirectX", L"1"}});
    SeedKey(HKEY_CURRENT_USER, kOld + L"\\Plugins\\Input", {{L"in_a.dll", oldFolder + L"Plugins\\in_a.dll"}});
    // What this version's welcome page wrote before the run stays.
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Properties", {{L"Stale", L"x"}});
    m_temp.WriteFile("AppData/Brenix/Cantora 22/Library/Main.db", "library");
    m_temp.WriteFile("AppData/Brenix/Cantora 22/Library/Files/Art.jpg", "art");
    m_temp.WriteFile("AppData/Brenix/Cantora 22/Settings/TV Shared Settings.ini", "old");

    ASSERT_TRUE(CSettingsMigration::MigratePreviousVersion());

    // Traced: the Skin Path ends up as Destination + "Skins\\Dark.vtskin", and "...\\Cantora
    // 22\\Temp\\" becomes "...\\Cantora 23\\Temp\\"; the seeded Library value and the existing
    // Stale value are not among the three values left.
    const std::wstring destination = GetInstallOptions().Destination.W();
    const std::map<std::wstring, std::wstring> expected = {
        {L"Properties|Skin Path", L"SZ:" + destination + L"Skins\\Dark.vtskin"},
        {L"Properties|Temp Folder", L"SZ:C:\\Users\\u\\AppData\\Roaming\\Brenix\\Cantora 23\\Temp\\"},
        {L"Plugins\\Input|in_a.dll", L"SZ:" + destination + L"Plugins\\in_a.dll"},
    };
    EXPECT_EQ(expected, DumpRegistryValues(HKEY_CURRENT_USER, kNew));
    // The Libraries subkey and the Installer and Dependencies keys are not carried into this
    // version's key.
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNew + L"\\Properties\\Libraries"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNew + L"\\Installer"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNew + L"\\Dependencies"));
    EXPECT_EQ("library", ReadAll(m_appData / "Library" / "Main.db"));
    EXPECT_EQ("art", ReadAll(m_appData / "Library" / "Files" / "Art.jpg"));
    EXPECT_EQ("old", ReadAll(m_appData / "Settings" / "TV Shared Settings.ini"));
}

// A shared settings file already in this version's folder with other content ("new") survives
// migration.
TEST_F(CSettingsMigrationTest, ExistingSharedSettingsFileIsNotOverwritten)
{
    SeedKey(HKEY_CURRENT_USER, kOld + L"\\Properties", {{L"A", L"1"}});
    m_temp.WriteFile("AppData/Brenix/Cantora 22/Settings/TV Shared Settings.ini", "old");
    m_temp.WriteFile("AppData/Brenix/Cantora 23/Settings/TV Shared Settings.ini", "new");
    ASSERT_TRUE(CSettingsMigration::MigratePreviousVersion());
    EXPECT_EQ("new", ReadAll(m_appData / "Settings" / "TV Shared Settings.ini"));
}

// A first installation of this version loads the package's defaults before
// migrating: the previous version's file replaces only the package's own copy.
TEST_F(CSettingsMigrationTest, PreviousSharedSettingsReplaceOnlyThePackageDefault)
{
    // Traced per case: when the present file equals the packaged one ("default"), it is replaced
    // by "old"; "mine" differs from the package, or there is no package file to compare with, so
    // it stays; when no file is present, "old" is copied in.
    const struct {
        const char* what;
        const char* packaged; // nullptr: the package carries no settings file
        const char* present;
        const char* expected;
    } cases[] = {
        {"the package's default, placed by this run", "default", "default", "old"},
        {"a file of other content", "default", "mine", "mine"},
        {"no package default", nullptr, "mine", "mine"},
        {"none yet", "default", nullptr, "old"},
    };
    SeedKey(HKEY_CURRENT_USER, kOld + L"\\Properties", {{L"A", L"1"}});
    m_temp.WriteFile("AppData/Brenix/Cantora 22/Settings/TV Shared Settings.ini", "old");
    const fs::path packaged = m_temp.Path() / "Package" / "Library" / "Settings" / "TV Shared Settings.ini";
    const fs::path target = m_appData / "Settings" / "TV Shared Settings.ini";
    // Each case first removes both the packaged and the target file, so no case sees a file left
    // by the one before; the seeded registry key stays for all cases.
    for (const auto& c : cases) {
        fs::remove(packaged);
        fs::remove(target);
        if (c.packaged != nullptr)
            m_temp.WriteFile("Package/Library/Settings/TV Shared Settings.ini", c.packaged);
        if (c.present != nullptr)
            m_temp.WriteFile("AppData/Brenix/Cantora 23/Settings/TV Shared Settings.ini", c.present);
        ASSERT_TRUE(CSettingsMigration::MigratePreviousVersion()) << c.what;
        EXPECT_EQ(c.expected, ReadAll(target)) << c.what;
    }
}

// Each case sets exactly one reason to skip, and all three flags are assigned in every round, so a
// flag from one case never lingers into the next.
TEST_F(CSettingsMigrationTest, SkippedRunsChangeNothing)
{
    SeedKey(HKEY_CURRENT_USER, kOld + L"\\Properties", {{L"A", L"1"}});
    const struct {
        const char* what;
        bool previous, noUpgrade, portable;
        const BXChar* product;
    } cases[] = {
        {"previous install found", true, false, false, u"Cantora 23"},
        {"NoUpgrade", false, true, false, u"Cantora 23"},
        {"portable", false, false, true, u"Cantora 23"},
        {"another product", false, false, false, u"Cantora 23 Server"},
    };
    for (const auto& c : cases) {
        CInstallOptions& options = GetInstallOptions();
        options.PreviousInstallFound = c.previous;
        options.NoUpgrade = c.noUpgrade;
        options.Portable = c.portable;
        // The product name comes from the test tools' names table; "Cantora 23 Server" is not the
        // exact name "Cantora 23", so that run is skipped too.
        m_tools.names[3] = c.product;
        EXPECT_FALSE(CSettingsMigration::MigratePreviousVersion()) << c.what;
        // A skipped run must not even create this version's key.
        EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kNew)) << c.what;
    }
}

// Besides copying the package library, a first installation clears install, library and device
// state from this version's key, keeping only what the expected map lists.
TEST_F(CSettingsMigrationTest, FirstInstallationLoadsTheDefaultLibraryAndSettings)
{
    m_temp.WriteFile("Package/Library/Main.db", "default library");
    m_temp.WriteFile("Package/Library/Settings/Registry.ini", "[Properties]\r\nA=1\r\n");
    m_temp.WriteFile("Package/Library/Settings/TV Shared Settings.ini", "shared");
    m_temp.WriteFile("AppData/Brenix/Cantora 23/Library/Settings/stale.txt", "stale");
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Installer", {{L"Install Directory", L"x"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\CD Writer", {{L"Drive", L"E"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Library Specific\\Main", {{L"a", L"1"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Portable Devices", {{L"a", L"1"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\DLNA\\Servers", {{L"a", L"1"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\DLNA", {{L"Enabled", L"1"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Library Server",
            {{L"UUID", L"u"}, {L"Registered Access Key", L"k"}, {L"Port", L"52199"}});
    SeedKey(HKEY_CURRENT_USER, kNew + L"\\Properties",
            {{L"Library", L"x"},
             {L"Library Directory", L"x"},
             {L"Library Name", L"x"},
             {L"Import - Last Import Single Folder", L"x"},
             {L"Install - Number Runs Total", L"x"},
             {L"Install - Number Runs After Last Install", L"x"},
             {L"Install - First Install Date", L"x"},
             {L"Install - First Install", L"x"},
             {L"View - Show List Grid Lines", L"0"}});

    ASSERT_TRUE(CSettingsMigration::LoadDefaultLibraryAndSettings());

    EXPECT_EQ("default library", ReadAll(m_appData / "Library" / "Main.db"));
    // The stale Settings folder under the library is gone, and the package's Settings folder is
    // not copied beneath the library either.
    EXPECT_FALSE(fs::exists(m_appData / "Library" / "Settings"));
    // An empty Clone.flg marker is left in the copied library.
    ASSERT_TRUE(fs::exists(m_appData / "Library" / "Clone.flg"));
    EXPECT_EQ(0u, fs::file_size(m_appData / "Library" / "Clone.flg"));
    EXPECT_EQ("shared", ReadAll(m_appData / "Settings" / "TV Shared Settings.ini"));
    // The tools component is handed the package's Settings folder exactly once.
    ASSERT_EQ(1u, m_tools.importedSettingsFolders.size());
    EXPECT_EQ(std::u16string((Folder(m_temp.Path() / "Package" / "Library" / "Settings")).View()),
              m_tools.importedSettingsFolders[0]);
    // Of the seeded values, only DLNA Enabled, the Library Server Port and the grid-lines view
    // property remain; the other Properties values, the Library Server UUID and key, and the
    // Installer, CD Writer, Library Specific, Portable Devices and DLNA\Servers keys are gone.
    const std::map<std::wstring, std::wstring> expected = {
        {L"DLNA|Enabled", L"SZ:1"},
        {L"Library Server|Port", L"SZ:52199"},
        {L"Properties|View - Show List Grid Lines", L"SZ:0"},
    };
    EXPECT_EQ(expected, DumpRegistryValues(HKEY_CURRENT_USER, kNew));
}

// A package library holding only Thumbs.db counts as empty: the call still returns true, but
// nothing is copied, no marker is written and no settings folder is imported.
TEST_F(CSettingsMigrationTest, LibraryOfOnlyThumbsDbIsNoLibrary)
{
    m_temp.WriteFile("Package/Library/Thumbs.db", "t");
    ASSERT_TRUE(CSettingsMigration::LoadDefaultLibraryAndSettings());
    EXPECT_FALSE(fs::exists(m_appData / "Library" / "Clone.flg"));
    EXPECT_FALSE(fs::exists(m_appData / "Library" / "Thumbs.db"));
    EXPECT_TRUE(m_tools.importedSettingsFolders.empty());
}

// A portable run puts the library under Destination's "Application Data\\Brenix\\Cantora 23" and
// creates nothing in the profile's application-data folder.
TEST_F(CSettingsMigrationTest, PortableRunKeepsItsLibraryBesideTheProgram)
{
    m_temp.WriteFile("Package/Library/Main.db", "default library");
    GetInstallOptions().Portable = true;
    GetInstallOptions().PreviousInstallFound = true; // a portable run loads the defaults all the same
    ASSERT_TRUE(CSettingsMigration::LoadDefaultLibraryAndSettings());
    const fs::path portable =
        m_temp.Path() / "Program Files" / "Cantora 23" / "Application Data" / "Brenix" / "Cantora 23" / "Library";
    EXPECT_EQ("default library", ReadAll(portable / "Main.db"));
    EXPECT_TRUE(fs::exists(portable / "Clone.flg"));
    EXPECT_FALSE(fs::exists(m_appData / "Library"));
}

// An update of an installed copy returns false and leaves no Library folder behind.
TEST_F(CSettingsMigrationTest, UpdateOfAnInstalledCopyLoadsNoDefaults)
{
    m_temp.WriteFile("Package/Library/Main.db", "default library");
    GetInstallOptions().PreviousInstallFound = true;
    EXPECT_FALSE(CSettingsMigration::LoadDefaultLibraryAndSettings());
    EXPECT_FALSE(fs::exists(m_appData / "Library"));
}

} // namespace
