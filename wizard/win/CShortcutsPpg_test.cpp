/*
 * Drives CShortcutsPpg through a windowless or a popup CInstallWizard, with every shortcut folder,
 * the install target and the icon data folder pointed into one temporary folder. The fixture sets
 * product items and features through m_tools, fakes the Windows version through VersionFacts where
 * Quick Launch matters, and reads installer registry values back, with 99 standing for a value
 * that was never written. Tests cover the InitPage defaults, the Quick Launch box on each version,
 * keyboard and accessibility reach, the links written for checked boxes and installed targets,
 * portable and express runs, the free helper functions, and the refusal of Start Menu names that
 * could reach outside their folder.
 */
#include "BXAccessibleTree.h"
#include "BXOsVersionTable.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "BXTestRegistry.h"
#include "CEngineTestTools.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"

#include <objbase.h>
#include <oleacc.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

// The installer settings key the page writes to; the tests read and clear it directly through the
// registry.
constexpr const char16_t* kInstallerKey = u"Software\\Brenix\\Cantora 23\\Installer";

BXString Folder(const fs::path& path)
{
    // Every folder handed to the page gets a trailing backslash, as CShortcutFolders and the
    // joined link names need.
    return BXString(BXFromWide(path.wstring().c_str())) + u"\\";
}

std::string Utf8(const BXString& text)
{
    // Used for trace messages and for comparisons with narrow literals.
    return std::string(text.ToUtf8().Get());
}

std::set<std::wstring> FileNames(const fs::path& folder)
{
    std::set<std::wstring> names;
    // A missing folder gives an empty set, so tests can check that nothing was made without
    // testing existence first.
    if (fs::is_directory(folder))
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().wstring());
    return names;
}

struct LinkContent {
    std::wstring target;
    std::wstring arguments;
    std::wstring icon;
};

// Returns empty fields when the link cannot be loaded, so the caller's comparisons fail rather
// than the read itself.
LinkContent ReadLink(const fs::path& path)
{
    LinkContent content;
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IShellLinkW),
                                  reinterpret_cast<void**>(&link))))
        return content;
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(path.wstring().c_str(), STGM_READ))) {
            wchar_t text[1024] = {};
            // SLGP_RAWPATH returns the stored path without expanding environment variables, for an
            // exact comparison with the installed file.
            link->GetPath(text, 1024, nullptr, SLGP_RAWPATH);
            content.target = text;
            text[0] = 0;
            link->GetArguments(text, 1024);
            content.arguments = text;
            text[0] = 0;
            int index = 0;
            link->GetIconLocation(text, 1024, &index);
            content.icon = text;
        }
        // The interfaces are released in the reverse order of getting them.
        file->Release();
    }
    link->Release();
    return content;
}

// A Windows version the test machine does not run.
class VersionFacts : public BXOsSystemFacts {
public:
    VersionFacts(DWORD platform, DWORD major, DWORD minor) : m_platform(platform), m_major(major), m_minor(minor) {}
    bool GetVersion(OSVERSIONINFOEXW* info) override
    {
        // All other fields stay zero; only the platform and the version numbers reach the code
        // under test.
        ZeroMemory(info, sizeof(*info));
        info->dwOSVersionInfoSize = sizeof(*info);
        info->dwPlatformId = m_platform;
        info->dwMajorVersion = m_major;
        info->dwMinorVersion = m_minor;
        return true;
    }

private:
    DWORD m_platform;
    DWORD m_major;
    DWORD m_minor;
};

class ShortcutsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The options are a process-wide object, so each test starts from defaults and TearDown
        // resets them again.
        GetInstallOptions() = CInstallOptions();
        // Feature 173 is on in every test; tests that need optional shortcuts replace the whole
        // list.
        m_tools.features = {173};
        // The Start Menu folder name and the launcher name are product items that a test may
        // change or erase.
        m_tools.items[IBXSettings::kStartMenuFolder] = u"Cantora 23";
        m_tools.items[IBXSettings::kLauncherName] = u"Cantora Launcher.exe";
        m_install = Folder(m_temp.Path() / "Target");
        // The install path points at the Target folder below the temporary folder, where Install
        // writes the programs.
        m_tools.keys[u"/*/Product/InstallToPath"] = m_install.GetString();
        m_folders.commonPrograms = Folder(Programs());
        m_folders.commonDesktop = Folder(Desktop());
        m_folders.userApplicationData = Folder(m_temp.Path() / "AppData");
        fs::create_directories(Programs());
        fs::create_directories(Desktop());
        fs::create_directories(m_temp.Path() / "AppData");
        // Icons are found below the data folder of the per-process path record.
        m_oldDataPath = GetProcessPaths().GetDataPath();
        GetProcessPaths().SetDataPath(Folder(m_temp.Path() / "Data"));
        // The icons only need to exist for FindResourceFile; their content is not an icon.
        m_temp.WriteFile("Data/Default Art/Application.ico", "icon");
        m_temp.WriteFile("Data/Default Art/Server.ico", "icon");
    }
    void TearDown() override
    {
        // The wizard is destroyed first, before the data path, the options and COM it may have
        // used are restored.
        m_wizard.reset();
        GetProcessPaths().SetDataPath(m_oldDataPath);
        GetInstallOptions() = CInstallOptions();
        if (SUCCEEDED(m_com))
            ::CoUninitialize();
    }

    fs::path Programs() const { return m_temp.Path() / "Programs"; }
    fs::path Desktop() const { return m_temp.Path() / "Desktop"; }
    fs::path QuickLaunch() const
    {
        return m_temp.Path() / "AppData" / "Microsoft" / "Internet Explorer" / "Quick Launch";
    }
    // Expected targets are built from the same temporary folder, so each link is compared with a
    // full path.
    std::wstring Installed(const char* name) const { return (m_temp.Path() / "Target" / name).wstring(); }
    std::wstring Art(const char* name) const { return (m_temp.Path() / "Data" / "Default Art" / name).wstring(); }
    // Each program is a two-byte file, enough for CreateShortcutIfTargetExists to find it.
    void Install(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            m_temp.WriteFile(fs::path("Target") / name, "MZ");
    }
    void StoreInstallerValue(const char16_t* name, DWORD value)
    {
        BXRegKey key;
        // An ASSERT in a void helper ends only the helper on failure, not the calling test.
        ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kInstallerKey));
        ASSERT_TRUE(key.WriteDword(name, value));
    }
    DWORD ReadInstallerValue(const char16_t* name)
    {
        BXRegKey key;
        // 99 comes back when the key or value is missing; no value the page writes in these tests
        // is 99.
        DWORD value = 99;
        if (key.Open(HKEY_CURRENT_USER, kInstallerKey))
            key.ReadDword(name, value);
        return value;
    }
    // The wizard without a window: enough to run the page's defaults and apply them.
    CShortcutsPpg& Page()
    {
        // A fresh wizard on every call; an earlier wizard is destroyed when the pointer is
        // replaced.
        m_wizard = std::make_unique<CInstallWizard>(Folder(m_temp.Path()));
        // Set before anything runs, so no real known folder is used.
        m_wizard->GetShortcutsPage().SetFolders(m_folders);
        return m_wizard->GetShortcutsPage();
    }
    // An interactive custom run up to the shortcuts page.
    CShortcutsPpg& ShowPage()
    {
        m_wizard = std::make_unique<CInstallWizard>(Folder(m_temp.Path()));
        CInstallWizard& wizard = *m_wizard;
        wizard.GetShortcutsPage().SetFolders(m_folders);
        EXPECT_TRUE(wizard.CreatePopup(nullptr));
        // The first step reaches the setup type page, where Custom is chosen so the shortcuts page
        // waits for input.
        EXPECT_TRUE(wizard.GoNext());
        wizard.GetSetupTypePage().GetChoices().Select(CSetupTypePpg::kCustom);
        EXPECT_TRUE(wizard.GoNext());
        EXPECT_TRUE(wizard.GoNext());
        EXPECT_TRUE(wizard.GoNext());
        // Index 4 is the copy and install page; its move-on timer leads to index 5, the shortcuts
        // page.
        EXPECT_EQ(wizard.GetCurrentIndex(), 4);
        wizard.GetCopyAndInstallPage().OnTimer(CCopyAndInstallPpg::kMoveOnTimer);
        EXPECT_EQ(wizard.GetCurrentIndex(), 5);
        return wizard.GetShortcutsPage();
    }

    HRESULT m_com = E_FAIL;
    BXTestRegistry m_registry{HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    BXScopedTempFolder m_temp;
    CEngineTestTools m_tools;
    BXString m_install;
    BXString m_oldDataPath;
    CShortcutFolders m_folders;
    std::unique_ptr<CInstallWizard> m_wizard;
};

struct DefaultsCase {
    const char* what;
    bool previous;
    bool express;
    bool portable;
    int32_t storedVersion; // -1: none stored
    bool startMenu;
    bool desktop;
    bool quickLaunch;
};

TEST_F(ShortcutsPageTest, DefaultsFollowTheEarlierInstallationAndTheStoredVersion)
{
    const DefaultsCase cases[] = {
        {"first installation", false, false, false, -1, true, true, true},
        {"first installation, older Start Menu", false, false, false, 22, true, true, true},
        {"new version, Start Menu of this version exists", false, false, false, 23, false, true, true},
        {"same version again (Custom)", true, false, false, -1, false, false, false},
        {"same version again (Express)", true, true, false, -1, true, false, false},
        {"same version again (Express), Start Menu exists", true, true, false, 23, false, false, false},
        {"portable beside an installation", true, false, true, -1, true, true, true},
    };
    for (const DefaultsCase& c : cases) {
        SCOPED_TRACE(c.what);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, BXWide(kInstallerKey));
        if (c.storedVersion >= 0)
            StoreInstallerValue(u"Start Menu Version", DWORD(c.storedVersion));
        CInstallOptions& options = GetInstallOptions();
        options = CInstallOptions();
        options.PreviousInstallFound = c.previous;
        options.Express = c.express;
        options.Portable = c.portable;
        // Page makes a new wizard for each row, so each row reads the options just set.
        CShortcutsPpg& page = Page();
        // InitPage is called directly because the windowless wizard never shows the page.
        page.InitPage();
        EXPECT_EQ(page.GetCreateStartMenu(), c.startMenu);
        EXPECT_EQ(page.GetCreateDesktop(), c.desktop);
        EXPECT_EQ(page.GetCreateQuickLaunch(), c.quickLaunch);
    }
}

TEST_F(ShortcutsPageTest, QuickLaunchOnlyOnWindowsVersionsThatHaveIt)
{
    const std::pair<int32_t, bool> codes[] = {
        {kOsWindowsMe, true},     {kOsWindowsNt, true}, {kOsWindowsXp, true},  {kOsWindowsServer2003, true},
        {kOsWindowsVista, false}, {kOsWindows7, false}, {kOsWindows10, false}, {kOsWindowsNew, false},
    };
    for (const auto& [code, expected] : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(HasQuickLaunch(code), expected);
    }

    VersionFacts xp(VER_PLATFORM_WIN32_NT, 5, 1);
    {
        // The fake version holds only within this scope, so the second page below sees Windows 10.
        BXScopedSystemFacts scope(xp);
        CShortcutsPpg& page = ShowPage();
        ASSERT_NE(page.GetQuickLaunchBox(), nullptr);
        // Checked because this is a first installation, where InitPage turns Quick Launch on.
        EXPECT_TRUE(page.GetQuickLaunchBox()->IsChecked());
    }
    VersionFacts windows10(VER_PLATFORM_WIN32_NT, 10, 0);
    BXScopedSystemFacts scope(windows10);
    CShortcutsPpg& page = ShowPage();
    // On Windows 10 the box is absent, while the other boxes remain.
    EXPECT_EQ(page.GetQuickLaunchBox(), nullptr);
    ASSERT_NE(page.GetDesktopBox(), nullptr);
}

TEST_F(ShortcutsPageTest, PageIsReadAndOperatedFromTheKeyboard)
{
    VersionFacts xp(VER_PLATFORM_WIN32_NT, 5, 1);
    BXScopedSystemFacts scope(xp);
    CShortcutsPpg& page = ShowPage();
    CInstallWizard& wizard = *m_wizard;
    // Focus lands on the first checkbox when the page is shown.
    EXPECT_EQ(wizard.HostGetFocus(), page.GetStartMenuBox());

    const std::pair<BXCheckbox*, const char*> boxes[] = {
        {page.GetStartMenuBox(), "Create Start Menu shortcuts"},
        {page.GetDesktopBox(), "Create a desktop shortcut"},
        {page.GetQuickLaunchBox(), "Create a Quick Launch shortcut"},
    };
    std::vector<BXWnd*> stops;
    // The prompt is static text and not a tab stop, so the three boxes are the only stops, in
    // creation order.
    page.CollectTabStops(stops);
    ASSERT_EQ(stops.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(boxes[i].second);
        EXPECT_EQ(stops[i], boxes[i].first);
        const BXAccessibleInfo info = BXAccessibleTree::Describe(&wizard, boxes[i].first);
        EXPECT_EQ(info.m_role, ROLE_SYSTEM_CHECKBUTTON);
        EXPECT_EQ(Utf8(info.m_name), boxes[i].second);
        // All three boxes start checked on a first installation.
        EXPECT_NE(info.m_states & STATE_SYSTEM_CHECKED, 0u);
        // A nonzero child id means the box is exposed as an accessible element of its own.
        EXPECT_NE(BXAccessibleTree::ChildIdOf(&wizard, boxes[i].first), 0);
    }
    const BXAccessibleInfo prompt = BXAccessibleTree::Describe(&wizard, page.GetPrompt());
    EXPECT_EQ(Utf8(prompt.m_name),
              "Install Wizard is now ready to install shortcuts. Please select from the following options");

    // Space on the focused box clears it, as a click does.
    page.GetStartMenuBox()->OnKeyDown(VK_SPACE);
    EXPECT_FALSE(page.GetStartMenuBox()->IsChecked());
}

TEST_F(ShortcutsPageTest, ChosenShortcutsAreWrittenAndTheStartMenuFolderRebuilt)
{
    VersionFacts xp(VER_PLATFORM_WIN32_NT, 5, 1);
    BXScopedSystemFacts scope(xp);
    // 104, 24 and 22 are the page's Network Host, Cover Printer and Studio Tool features.
    // StudioTool.exe is not installed, so its link is dropped.
    m_tools.features = {173, 104, 24, 22};
    Install({"Cantora.exe", "BXMediaUninstall.exe", "Cantora Launcher.exe", "CoverPrinter.exe"});
    // Left by an earlier installation of this folder; a sibling folder is not ours.
    m_temp.WriteFile("Programs/Cantora 23/Old Tool.lnk", "old");
    m_temp.WriteFile("Programs/Other Product/Other.lnk", "other");
    CShortcutsPpg& page = ShowPage();
    // Only the desktop box is cleared; Start Menu and Quick Launch stay checked.
    page.GetDesktopBox()->SetChecked(false);
    ASSERT_TRUE(m_wizard->GoNext());
    // Index 6 follows the shortcuts page, so applying the page let the wizard move on.
    EXPECT_EQ(m_wizard->GetCurrentIndex(), 6);

    const fs::path startMenu = Programs() / "Cantora 23";
    // The rebuild removed Old Tool.lnk, and Studio Tool is missing because its program was never
    // installed.
    EXPECT_EQ(FileNames(startMenu),
              (std::set<std::wstring>{L"Cantora 23 Media Player.lnk", L"Network Host.lnk",
                                      L"Uninstall Cantora 23 Media Player.lnk", L"Cover Printer.lnk"}));
    EXPECT_EQ(FileNames(Programs() / "Other Product"), std::set<std::wstring>{L"Other.lnk"});
    LinkContent main = ReadLink(startMenu / "Cantora 23 Media Player.lnk");
    EXPECT_EQ(main.target, Installed("Cantora.exe"));
    EXPECT_EQ(main.arguments, L"");
    EXPECT_EQ(main.icon, Art("Application.ico"));
    LinkContent host = ReadLink(startMenu / "Network Host.lnk");
    EXPECT_EQ(host.target, Installed("Cantora Launcher.exe"));
    EXPECT_EQ(host.arguments, L"/NetworkHost");
    EXPECT_EQ(host.icon, Art("Server.ico"));
    LinkContent uninstall = ReadLink(startMenu / "Uninstall Cantora 23 Media Player.lnk");
    EXPECT_EQ(uninstall.target, Installed("BXMediaUninstall.exe"));
    // No icon was given for the uninstall link, so none reads back.
    EXPECT_EQ(uninstall.icon, L"");
    EXPECT_EQ(ReadLink(startMenu / "Cover Printer.lnk").target, Installed("CoverPrinter.exe"));

    EXPECT_EQ(FileNames(QuickLaunch()), std::set<std::wstring>{L"Cantora 23 Media Player.lnk"});
    LinkContent quick = ReadLink(QuickLaunch() / "Cantora 23 Media Player.lnk");
    EXPECT_EQ(quick.target, Installed("Cantora.exe"));
    // Asked for as "application.ico": file names are compared without regard to case.
    EXPECT_EQ(_wcsicmp(quick.icon.c_str(), Art("Application.ico").c_str()), 0) << quick.icon;
    EXPECT_TRUE(FileNames(Desktop()).empty());

    // 1 is the stored Start Menu choice, and 23 the version of the folder that was rebuilt.
    EXPECT_EQ(ReadInstallerValue(u"Create Start Menu"), 1u);
    EXPECT_EQ(ReadInstallerValue(u"Start Menu Version"), 23u);
}

TEST_F(ShortcutsPageTest, UncheckedStartMenuIsStoredAndLeavesTheFolderAlone)
{
    // Runs on the test machine's real Windows version, so Quick Launch is not checked here.
    Install({"Cantora.exe"});
    m_temp.WriteFile("Programs/Cantora 23/Old Tool.lnk", "old");
    CShortcutsPpg& page = ShowPage();
    page.GetStartMenuBox()->SetChecked(false);
    ASSERT_TRUE(m_wizard->GoNext());
    // Unchecked, the old folder is not rebuilt and keeps its content.
    EXPECT_EQ(FileNames(Programs() / "Cantora 23"), std::set<std::wstring>{L"Old Tool.lnk"});
    EXPECT_EQ(FileNames(Desktop()), std::set<std::wstring>{L"Cantora 23 Media Player.lnk"});
    EXPECT_EQ(ReadInstallerValue(u"Create Start Menu"), 0u);
    // The version stays unwritten because it is stored only when the folder is rebuilt.
    EXPECT_EQ(ReadInstallerValue(u"Start Menu Version"), 99u);
}

TEST_F(ShortcutsPageTest, ExpressRunOnWindows10PassesThePageAndStillMakesQuickLaunch)
{
    VersionFacts windows10(VER_PLATFORM_WIN32_NT, 10, 0);
    BXScopedSystemFacts scope(windows10);
    Install({"Cantora.exe", "BXMediaUninstall.exe"});
    m_wizard = std::make_unique<CInstallWizard>(Folder(m_temp.Path()));
    CInstallWizard& wizard = *m_wizard;
    wizard.GetShortcutsPage().SetFolders(m_folders);
    ASSERT_TRUE(wizard.CreatePopup(nullptr));
    ASSERT_TRUE(wizard.GoNext());
    // Express is the setup type page's default, so nothing is selected.
    ASSERT_TRUE(wizard.GoNext()); // Express
    ASSERT_EQ(wizard.GetCurrentIndex(), 4);
    // The shortcuts page advances by itself after the copy page, so the wizard ends with its links
    // written.
    wizard.GetCopyAndInstallPage().OnTimer(CCopyAndInstallPpg::kMoveOnTimer);
    EXPECT_TRUE(wizard.HasEnded());
    EXPECT_EQ(FileNames(Programs() / "Cantora 23"),
              (std::set<std::wstring>{L"Cantora 23 Media Player.lnk", L"Uninstall Cantora 23 Media Player.lnk"}));
    EXPECT_EQ(FileNames(Desktop()), std::set<std::wstring>{L"Cantora 23 Media Player.lnk"});
    // Windows 10 shows no Quick Launch box, but on an auto-advanced page InitPage's default is
    // used as it stands.
    EXPECT_EQ(FileNames(QuickLaunch()), std::set<std::wstring>{L"Cantora 23 Media Player.lnk"});
    // Nothing was chosen on the page, so nothing is stored as a choice.
    EXPECT_EQ(ReadInstallerValue(u"Create Start Menu"), 99u);
    EXPECT_EQ(ReadInstallerValue(u"Start Menu Version"), 23u);
}

TEST_F(ShortcutsPageTest, MissingTargetsAndLauncherDropTheirShortcuts)
{
    // With the launcher name erased, LauncherPath is empty and the Network Host shortcut is
    // skipped even with its feature on.
    m_tools.features = {173, 104, 24, 22};
    m_tools.items.erase(IBXSettings::kLauncherName);
    Install({"Cantora.exe"});
    // The destination is set directly because this test does not go through the wizard's pages.
    GetInstallOptions().Destination = m_install;
    CShortcutsPpg& page = Page();
    page.InitPage();
    EXPECT_TRUE(page.ApplyPage());
    // Only the main program was installed; the uninstall, Cover Printer and Studio Tool targets
    // are missing.
    EXPECT_EQ(FileNames(Programs() / "Cantora 23"), std::set<std::wstring>{L"Cantora 23 Media Player.lnk"});
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::ShortcutTargetMissing)));
}

TEST_F(ShortcutsPageTest, PortableInstallationCreatesNothing)
{
    Install({"Cantora.exe", "BXMediaUninstall.exe"});
    GetInstallOptions().Destination = m_install;
    GetInstallOptions().Portable = true;
    CShortcutsPpg& page = Page();
    page.InitPage();
    EXPECT_TRUE(page.ApplyPage());
    EXPECT_TRUE(FileNames(Programs()).empty());
    EXPECT_TRUE(FileNames(Desktop()).empty());
    // Not even the Quick Launch folder is created.
    EXPECT_FALSE(fs::exists(QuickLaunch()));
    EXPECT_EQ(ReadInstallerValue(u"Start Menu Version"), 99u);
}

TEST_F(ShortcutsPageTest, StartMenuRebuildRefusesNamesOutsideItsOwnFolder)
{
    Install({"Cantora.exe", "BXMediaUninstall.exe"});
    GetInstallOptions().Destination = m_install;
    m_temp.WriteFile("Programs/Other Product/Other.lnk", "other");
    m_temp.WriteFile("Sibling/keep.txt", "keep");
    // Each refused name breaks one rule: empty, root, parent or current-folder parts, doubled
    // separators, UNC and drive paths, colons, or a leading separator.
    const char16_t* refused[] = {
        u"",
        u"\\",
        u"/",
        u"..",
        u"..\\Sibling",
        u"Cantora\\..\\..",
        u".",
        u" . ",
        u"...",
        u"Cantora\\\\x",
        u"\\\\server\\x",
        u"C:\\Windows",
        u"C:x",
        u"Cantora:x",
        u"\\Cantora 23",
    };
    // One page serves all the names; InitPage is repeated after each change.
    CShortcutsPpg& page = Page();
    for (const char16_t* name : refused) {
        SCOPED_TRACE(Utf8(BXString(name)));
        EXPECT_FALSE(IsPlainRelativeFolderName(BXString(name)));
        m_tools.items[IBXSettings::kStartMenuFolder] = name;
        page.InitPage();
        EXPECT_TRUE(page.ApplyPage());
        // Nothing below Programs is created or deleted for a refused name.
        EXPECT_EQ(FileNames(Programs()), std::set<std::wstring>{L"Other Product"});
        EXPECT_EQ(FileNames(Programs() / "Other Product"), std::set<std::wstring>{L"Other.lnk"});
        // "..\\Sibling" would name this folder from Programs, so keep.txt proves nothing above
        // Programs was deleted.
        EXPECT_TRUE(fs::exists(m_temp.Path() / "Sibling" / "keep.txt"));
        EXPECT_EQ(ReadInstallerValue(u"Start Menu Version"), 99u);
    }
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::StartMenuNameRefused)));

    // A trailing separator, a nested folder, dots inside a name and dots leading a name are all
    // accepted.
    for (const char16_t* name : {u"Cantora 23", u"Cantora 23\\", u"Brenix\\Cantora 23", u"Cantora 2.3", u"..Cantora"}) {
        SCOPED_TRACE(Utf8(BXString(name)));
        EXPECT_TRUE(IsPlainRelativeFolderName(BXString(name)));
    }
    m_tools.items[IBXSettings::kStartMenuFolder] = u"Brenix\\Cantora 23";
    page.InitPage();
    EXPECT_TRUE(page.ApplyPage());
    // The nested folder is made with both links, so CreateFolder builds the missing parent here.
    EXPECT_EQ(FileNames(Programs() / "Brenix" / "Cantora 23"),
              (std::set<std::wstring>{L"Cantora 23 Media Player.lnk", L"Uninstall Cantora 23 Media Player.lnk"}));
}

TEST_F(ShortcutsPageTest, VersionNumberIsTheLeadingNumberOfTheVersionText)
{
    // "v23" shows that a leading letter gives -1, and "99999999999" is too large for int32.
    const std::pair<const char16_t*, int32_t> cases[] = {
        {u"23.0.1", 23}, {u"23", 23}, {u"7.1 beta", 7}, {u"", -1}, {u"v23", -1}, {u"99999999999", -1},
    };
    for (const auto& [text, number] : cases) {
        SCOPED_TRACE(Utf8(BXString(text)));
        EXPECT_EQ(GetProductVersionNumber(BXString(text)), number);
    }
}

} // namespace
