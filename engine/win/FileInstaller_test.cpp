/*
 * Tests FileInstaller::Run on a package, destination, system and fonts folder inside a temporary
 * tree, using a test registry. TestInstaller records the calls that would reach outside these
 * (server stop, registration, plug-in install, registry settings) instead of making them, and it
 * can make the core-library placement fail. FolderPasses points the system file passes at the
 * temporary system and fonts folders. SetUp saves the global install options and process paths and
 * TearDown restores them, because Run and the tests change them. The package built in SetUp holds
 * five registrable components, which the counts in the tests rely on.
 */
#include "FileInstaller.h"

#include "BXProcessPaths.h"
#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CInstallOptions.h"
#include "CInstallationRecords.h"
#include "CRecordingRunHost.h"
#include "CSystemFilePasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Adds the trailing backslash that FileInstaller's inputs need; the installer builds paths such as
// destination + file by plain concatenation.
BXString Folder(const fs::path& path)
{
    BXString folder(BXFromWide(path.wstring().c_str()));
    folder.Append(u'\\');
    return folder;
}

// Keeps only the part after the last backslash, so results can be compared without the temporary
// folder's path.
std::vector<std::u16string> Names(const std::vector<BXString>& paths)
{
    std::vector<std::u16string> names;
    for (const BXString& path : paths)
        names.emplace_back(path.Mid(path.ReverseFind(u'\\') + 1).View());
    return names;
}

// System and fonts folders inside the test's folder; redirection never switched.
class FolderPasses final : public CSystemFilePasses {
public:
    // Passes false where FileInstaller passes IsSwitchAvailable().
    FolderPasses(IInstallRunHost& host, CFilePlacer& placer, const BXString& package, BXString system, BXString fonts)
        : CSystemFilePasses(host, placer, package, false), m_system(std::move(system)), m_fonts(std::move(fonts))
    {
    }

protected:
    BXString SystemFolder() override { return m_system; }
    BXString FontsFolder() override { return m_fonts; }

private:
    BXString m_system;
    BXString m_fonts;
};

// Records what would reach beyond the test's folders and registry.
class TestInstaller final : public FileInstaller {
public:
    using FileInstaller::FileInstaller;
    // Set by MakeInstaller before Run; MakeSystemFilePasses hands them to FolderPasses.
    BXString systemFolder;
    BXString fontsFolder;
    // False makes PlaceCoreLibraries fail without calling the real one, as a user cancel would;
    // true runs the real placement.
    bool coreLibrariesResult = true;
    std::vector<BXString> registered;
    std::vector<BXString> inputPlugins;
    std::vector<BXString> stopped;
    int32_t registrySettings = 0;
    bool uninstallEntryBeforeSettings = false;

protected:
    bool PlaceCoreLibraries() override { return coreLibrariesResult && FileInstaller::PlaceCoreLibraries(); }
    std::unique_ptr<CSystemFilePasses> MakeSystemFilePasses(CFilePlacer& placer) override
    {
        return std::make_unique<FolderPasses>(m_host, placer, m_inputs.packageFolder, systemFolder, fontsFolder);
    }
    // Records the program path and reports the server as stopped in time.
    bool StopServer(const BXString& program) override
    {
        stopped.push_back(program);
        return true;
    }
    bool RegisterComponent(const BXString& path) override
    {
        registered.push_back(path);
        return true;
    }
    bool InstallInputPlugin(const BXString& path) override
    {
        inputPlugins.push_back(path);
        return true;
    }
    void CreateRegistrySettings() override
    {
        ++registrySettings;
        // Captured at call time, so a true value would mean the uninstall entry was written before
        // the registry settings.
        uninstallEntryBeforeSettings = KeyExists(HKEY_LOCAL_MACHINE, UninstallPath());
    }

public:
    // Matches the UninstallKeyName set in SetUp.
    static std::wstring UninstallPath() { return std::wstring(BXString(kUninstallRoot).W()) + L"\\Cantora 23"; }
};

class FileInstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Run sets the program and data paths and the tests change the global options, so all
        // three are saved here for TearDown.
        m_saved = GetInstallOptions();
        m_savedProgramPath = GetProcessPaths().GetProgramPath();
        m_savedDataPath = GetProcessPaths().GetDataPath();
        GetInstallOptions() = CInstallOptions();
        GetInstallOptions().UninstallKeyName = u"Cantora 23";
        GetInstallOptions().Destination = Folder(m_temp.Path() / "Destination");
        // Five of these are expected as components: codec.ax, the three Plugins DLLs and srv.dll;
        // Cantora.exe and readme.txt are placed but not collected.
        m_temp.WriteFile("Package/Vantune/Cantora.exe", "program");
        m_temp.WriteFile("Package/Vantune/codec.ax", "c");
        m_temp.WriteFile("Package/Vantune/readme.txt", "r");
        m_temp.WriteFile("Package/Vantune/Plugins/in_alpha.dll", "a");
        m_temp.WriteFile("Package/Vantune/Plugins/IN_BETA.DLL", "b");
        m_temp.WriteFile("Package/Vantune/Plugins/gen_in_.dll", "g");
        m_temp.WriteFile("Package/Vantune/Server/srv.dll", "s");
        m_temp.WriteFile("Package/License.txt", "license");
        // The test expects this file to land directly in the system folder as sys.dll.
        m_temp.WriteFile("Package/System/Check Version/sys.dll", "sys");
        m_temp.WriteFile("Package/Fonts/face.ttf", "font");
        fs::create_directories(m_temp.Path() / "Destination");
        fs::create_directories(m_temp.Path() / "Windows" / "System32");
        fs::create_directories(m_temp.Path() / "Windows" / "Fonts");
        m_inputs.packageFolder = Folder(m_temp.Path() / "Package");
        m_inputs.destination = GetInstallOptions().Destination;
        m_inputs.programFile = u"Cantora.exe";
        m_inputs.productName = u"Cantora";
    }
    void TearDown() override
    {
        GetInstallOptions() = m_saved;
        GetProcessPaths().SetProgramPath(m_savedProgramPath, false, false);
        GetProcessPaths().SetDataPath(m_savedDataPath);
    }

    // The installer keeps a reference to the global options, so options a test sets before Run
    // take effect.
    std::unique_ptr<TestInstaller> MakeInstaller()
    {
        auto installer = std::make_unique<TestInstaller>(m_host, GetInstallOptions(), m_inputs);
        installer->systemFolder = Folder(m_temp.Path() / "Windows" / "System32");
        installer->fontsFolder = Folder(m_temp.Path() / "Windows" / "Fonts");
        return installer;
    }
    bool InDestination(const char* relative) const { return fs::exists(m_temp.Path() / "Destination" / relative); }
    bool InstallationRecordWritten() const
    {
        return KeyExists(HKEY_LOCAL_MACHINE, std::wstring(BXString(kInstallationsKey).W()) + L"\\Cantora 23");
    }

    BXTestRegistry m_registry{HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT};
    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
    CRecordingRunHost m_host;
    CFileInstallerInputs m_inputs;
    CInstallOptions m_saved;
    BXString m_savedProgramPath;
    BXString m_savedDataPath;
};

TEST_F(FileInstallerTest, FirstInstallationRunsEverySubStepInOrder)
{
    auto installer = MakeInstaller();
    ASSERT_TRUE(installer->Run());

    EXPECT_EQ(m_host.title, u"Copying Files");
    EXPECT_EQ(m_host.description, u"Please wait while Install Wizard copies and registers files.");
    const std::vector<std::u16string> order = {
        u"Cleaning installation directory...",  u"Loading default library and settings...",
        u"Upgrading from previous version...",  u"Installing system files...",
        u"Installing Cantora program files...", u"Registering program files...",
        u"Creating registry settings...",
    };
    // Each status is searched from the previous match onward, so each must come after the one
    // before it; other statuses may lie in between.
    auto from = m_host.statusTexts.begin();
    for (const std::u16string& status : order) {
        from = std::find(from, m_host.statusTexts.end(), status);
        ASSERT_NE(from, m_host.statusTexts.end())
            << "missing or out of order: " << BXString(status.c_str()).ToUtf8().Get();
    }

    // srv.dll is placed outside the server edition too, and License.txt comes from the package
    // root, not from Vantune.
    for (const char* file :
         {"Cantora.exe", "codec.ax", "readme.txt", "Plugins/in_alpha.dll", "Server/srv.dll", "License.txt"})
        EXPECT_TRUE(InDestination(file)) << file;
    EXPECT_TRUE(fs::exists(m_temp.Path() / "Windows" / "System32" / "sys.dll"));
    EXPECT_TRUE(fs::exists(m_temp.Path() / "Windows" / "Fonts" / "face.ttf"));

    // Every collected component registered, in placing order; the position follows each one.
    const std::vector<BXString> collected(installer->GetRegisterFiles().begin(), installer->GetRegisterFiles().end());
    auto names = Names(collected);
    // The names are sorted to compare them as a set; the registered list is then compared unsorted
    // with the collected one, which checks placing order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::u16string>{u"IN_BETA.DLL", u"codec.ax", u"gen_in_.dll", u"in_alpha.dll", u"srv.dll"}));
    EXPECT_EQ(installer->registered, collected);
    auto plugins = Names(installer->inputPlugins);
    std::sort(plugins.begin(), plugins.end());
    // gen_in_.dll is collected but is no input plug-in, because "in_" must start the name.
    EXPECT_EQ(plugins, (std::vector<std::u16string>{u"IN_BETA.DLL", u"in_alpha.dll"}));
    // 5 is the component count: the registration range, and the last position it reaches.
    EXPECT_NE(std::find(m_host.ranges.begin(), m_host.ranges.end(), 5), m_host.ranges.end());
    EXPECT_NE(std::find(m_host.positions.begin(), m_host.positions.end(), 5), m_host.positions.end());
    EXPECT_TRUE(installer->stopped.empty());

    EXPECT_EQ(installer->registrySettings, 1);
    // False confirms the uninstall entry came after the registry settings.
    EXPECT_FALSE(installer->uninstallEntryBeforeSettings);
    EXPECT_TRUE(InstallationRecordWritten());
    EXPECT_EQ(ReadKey(HKEY_LOCAL_MACHINE, TestInstaller::UninstallPath())[L"InstallLocation"],
              Sz(Wide(m_inputs.destination)));
    EXPECT_EQ(GetProcessPaths().GetDataPath(), m_inputs.destination);
    EXPECT_EQ(m_host.cancelCount, 0);
}

TEST_F(FileInstallerTest, PortableCopyPlacesNoSystemFilesFontsOrRecord)
{
    // Portable leaves out the system files, fonts and record, yet all 5 components and 2 plug-ins
    // are still registered and the registry settings still run.
    GetInstallOptions().Portable = true;
    auto installer = MakeInstaller();
    ASSERT_TRUE(installer->Run());

    EXPECT_TRUE(InDestination("Cantora.exe"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "Windows" / "System32" / "sys.dll"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "Windows" / "Fonts" / "face.ttf"));
    EXPECT_FALSE(InstallationRecordWritten());
    // The uninstall writer runs and leaves the registered installation's entry alone.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, TestInstaller::UninstallPath()));
    EXPECT_EQ(installer->registered.size(), 5u);
    EXPECT_EQ(installer->inputPlugins.size(), 2u);
    EXPECT_EQ(installer->registrySettings, 1);
}

TEST_F(FileInstallerTest, CancelledCoreLibrariesLeaveNoRecordAndNoFiles)
{
    auto installer = MakeInstaller();
    // Run must stop before copying, recording, registering or creating settings.
    installer->coreLibrariesResult = false;
    EXPECT_FALSE(installer->Run());

    EXPECT_FALSE(InDestination("Cantora.exe"));
    EXPECT_FALSE(fs::exists(m_temp.Path() / "Windows" / "System32" / "sys.dll"));
    EXPECT_FALSE(InstallationRecordWritten());
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, TestInstaller::UninstallPath()));
    EXPECT_TRUE(installer->registered.empty());
    EXPECT_EQ(installer->registrySettings, 0);
}

TEST_F(FileInstallerTest, ServerEditionStopsTheServerAndSkipsItsFolder)
{
    struct ServerCase {
        const BXChar* programFile;
        const char* installed;
        bool server;
    };
    for (const ServerCase& c : {ServerCase{u"RendixServer.exe", "Destination/RendixServer.exe", true},
                                ServerCase{u"Cantora.exe", "Destination/Cantora.exe", false}}) {
        SCOPED_TRACE(c.installed);
        // The host is reset so each case's records start empty; the temporary tree carries over
        // from the previous case.
        m_host = CRecordingRunHost();
        m_inputs.programFile = c.programFile;
        // An existing program file makes StopAndRemoveServer call StopServer instead of logging
        // "not installed".
        m_temp.WriteFile(c.installed, "old program");
        // stale.dat survives only when the Server folder is not deleted, which is outside the
        // server edition.
        m_temp.WriteFile("Destination/Server/stale.dat", "stale");
        auto installer = MakeInstaller();
        ASSERT_TRUE(installer->Run());

        EXPECT_EQ(installer->IsServerEdition(), c.server);
        EXPECT_EQ(installer->stopped.size(), c.server ? 1u : 0u);
        if (c.server)
            EXPECT_EQ(installer->stopped[0], m_inputs.destination + u"RendixServer.exe");
        EXPECT_EQ(InDestination("Server/stale.dat"), !c.server);
        EXPECT_TRUE(InDestination("Server/srv.dll"));
        const auto names = Names(installer->registered);
        EXPECT_EQ(std::find(names.begin(), names.end(), u"srv.dll") != names.end(), !c.server);
        // 4 in the server edition, where srv.dll is skipped, and 5 otherwise.
        EXPECT_EQ(names.size(), c.server ? 4u : 5u);
    }
}

TEST(FileInstallerNames, InputPluginPrefixIgnoresCase)
{
    const std::pair<const BXChar*, bool> cases[] = {
        {u"C:\\P\\Plugins\\in_mp3.dll", true}, {u"C:\\P\\IN_MP3.DLL", true},   {u"C:\\P\\In_x.dll", true},
        {u"C:\\in_dir\\codec.dll", false},     {u"C:\\P\\gen_in_.dll", false}, {u"C:\\P\\in.dll", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(FileInstaller::IsInputPluginFile(path), expected) << BXString(path).ToUtf8().Get();
    EXPECT_TRUE(FileInstaller::IsInServerFolder(u"C:\\P\\Server\\srv.dll"));
    EXPECT_FALSE(FileInstaller::IsInServerFolder(u"C:\\P\\Servers\\srv.dll"));
    EXPECT_FALSE(FileInstaller::IsInServerFolder(u"C:\\P\\RendixServer.dll"));
}

} // namespace
