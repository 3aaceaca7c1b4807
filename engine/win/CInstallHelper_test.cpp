/*
 * Tests CInstallHelper with a recording host, a fake downloader and a subclass that records
 * program runs instead of starting them: where setup programs are found or downloaded, failed and
 * cancelled downloads, when RunDependency stops and cancels the wizard, and the DirectX and media
 * dependencies. Two support folders are configured in order in temporary space.
 */
#include "CInstallHelper.h"

#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CInstallBundledMedia.h"
#include "CInstallDirectX.h"
#include "CInstallOptions.h"
#include "CRecordingRunHost.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

BXString Folder(const fs::path& path)
{
    // Folders are compared as strings ending in a backslash, so one is added.
    BXString folder(BXFromWide(path.wstring().c_str()));
    folder.Append(u'\\');
    return folder;
}

// Writes what it was told to and fails or succeeds as told; sees the host's cancel.
class FakeDownloader final : public IDependencyDownloader {
public:
    std::vector<std::pair<std::u16string, std::u16string>> calls;
    std::string bytes = "program";
    bool succeed = true;
    bool cancelHalfWay = false;
    bool sawCancelAllowed = false;

    bool Download(const BXString& address, const BXString& target, IInstallRunHost& host, BXString& error) override
    {
        calls.emplace_back(address.View(), target.View());
        // The host must be a CRecordingRunHost; this records whether cancel was enabled during the
        // download.
        sawCancelAllowed = static_cast<CRecordingRunHost&>(host).cancelAllowed;
        // The file is written before failure is decided, so failure tests can check that Download
        // removes it.
        std::ofstream(fs::path(target.W()), std::ios::binary) << bytes;
        if (cancelHalfWay)
            static_cast<CRecordingRunHost&>(host).cancelRequested = true;
        if (!succeed || cancelHalfWay)
            error = u"Failed to download from \nx\nServer returned: 404 Not Found";
        return succeed && !cancelHalfWay;
    }
};

class RecordingHelper final : public CInstallHelper {
public:
    using CInstallHelper::CInstallHelper;
    std::vector<std::pair<std::u16string, std::u16string>> runs;

protected:
    // Records path and arguments instead of starting a process, and reports success.
    bool RunAndWaitForProgram(const BXString& path, const BXString& arguments) override
    {
        runs.emplace_back(path.View(), arguments.View());
        return true;
    }
};

class ScriptedDependency final : public IInstallDependency {
public:
    ScriptedDependency(bool installed, bool mayFail, int* destroyed)
        : m_installed(installed), m_mayFail(mayFail), m_destroyed(destroyed)
    {
    }
    // Counts destructions so tests can check that RunDependency destroys the dependency exactly
    // once.
    ~ScriptedDependency() override { ++*m_destroyed; }
    bool Install() override { return m_installed; }
    bool MayFail() override { return m_mayFail; }

private:
    bool m_installed;
    bool m_mayFail;
    int* m_destroyed;
};

class CInstallHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = GetInstallOptions();
        CInstallOptions& options = GetInstallOptions();
        options = CInstallOptions();
        // Support comes first and Extra second; neither is created, so a download into Support
        // relies on Download creating it.
        options.SupportFolders.Add(Folder(m_temp.Path() / "Support"));
        options.SupportFolders.Add(Folder(m_temp.Path() / "Extra"));
        options.Destination = Folder(m_temp.Path() / "Destination");
        fs::create_directories(m_temp.Path() / "Destination");
    }
    void TearDown() override { GetInstallOptions() = m_saved; }

    BXTestRegistry m_registry{HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
    CRecordingRunHost m_host;
    FakeDownloader m_downloader;
    CInstallOptions m_saved;
};

TEST_F(CInstallHelperTest, SetupProgramFromTheFirstSupportFolderThatHoldsIt)
{
    // The program is only in the second folder; it must be found there without a download although
    // a location is set.
    m_temp.WriteFile("Extra/d3dx943.exe", "x");
    m_tools.items[IBXSettings::kDownloadLocation] = u"http://127.0.0.1:1/setup/";
    RecordingHelper helper(m_host, &m_downloader);
    ASSERT_TRUE(helper.InstallSetupProgram(u"d3dx943.exe", u"/silent /q", u"DirectX components"));
    ASSERT_EQ(1u, helper.runs.size());
    EXPECT_EQ(std::u16string(Folder(m_temp.Path() / "Extra").View()) + u"d3dx943.exe", helper.runs[0].first);
    EXPECT_EQ(u"/silent /q", helper.runs[0].second);
    EXPECT_TRUE(m_downloader.calls.empty());
    EXPECT_EQ(std::vector<std::u16string>{u"Installing DirectX components..."}, m_host.statusTexts);
    EXPECT_EQ((std::vector<int32_t>{0, 30, 100}), m_host.positions);
    EXPECT_FALSE(m_host.cancelAllowed);
}

TEST_F(CInstallHelperTest, MissingProgramIsDownloadedIntoTheFirstSupportFolder)
{
    // No trailing slash here, so the expected address shows the '/' inserted before the file name.
    m_tools.items[IBXSettings::kDownloadLocation] = u"http://127.0.0.1:1/setup";
    RecordingHelper helper(m_host, &m_downloader);
    ASSERT_TRUE(helper.InstallSetupProgram(u"d3dx943.exe", u"", u"DirectX components"));
    const std::u16string target = std::u16string(Folder(m_temp.Path() / "Support").View()) + u"d3dx943.exe";
    ASSERT_EQ(1u, m_downloader.calls.size());
    EXPECT_EQ(u"http://127.0.0.1:1/setup/d3dx943.exe", m_downloader.calls[0].first);
    EXPECT_EQ(target, m_downloader.calls[0].second);
    // Cancel was on during the download and off again afterwards.
    EXPECT_TRUE(m_downloader.sawCancelAllowed);
    EXPECT_FALSE(m_host.cancelAllowed);
    ASSERT_EQ(1u, helper.runs.size());
    EXPECT_EQ(target, helper.runs[0].first);
    EXPECT_EQ(u"Downloading DirectX components from server...", m_host.statusTexts.at(0));
}

TEST_F(CInstallHelperTest, FailedOrCancelledDownloadLeavesNoFileAndRunsNothing)
{
    m_tools.items[IBXSettings::kDownloadLocation] = u"http://127.0.0.1:1/";
    const fs::path target = m_temp.Path() / "Support" / "d3dx943.exe";
    // With cancel false the downloader fails with its own message; with cancel true it claims
    // success but sets the host's cancel flag, so the helper still fails and reports the cancel
    // text.
    for (bool cancel : {false, true}) {
        m_downloader.succeed = cancel;
        m_downloader.cancelHalfWay = cancel;
        // Reset each pass because the fake leaves the shared host's cancel flag set.
        m_host.cancelRequested = false;
        RecordingHelper helper(m_host, &m_downloader);
        EXPECT_FALSE(helper.InstallSetupProgram(u"d3dx943.exe", u"", u"DirectX components"));
        EXPECT_FALSE(fs::exists(target)) << cancel;
        EXPECT_TRUE(helper.runs.empty());
        EXPECT_EQ(BXString(cancel ? u"Downloading of setup file was canceled."
                                  : u"Failed to download from \nx\nServer returned: 404 Not Found"),
                  helper.LastError());
    }
}

TEST_F(CInstallHelperTest, WithoutDownloadLocationOrDownloaderNothingIsFound)
{
    RecordingHelper withoutLocation(m_host, &m_downloader);
    // No download location is configured, so the downloader is never called and the result is
    // empty.
    EXPECT_EQ(BXString(), withoutLocation.FindSetupProgram(u"d3dx943.exe", u"DirectX components"));
    EXPECT_TRUE(m_downloader.calls.empty());
    m_tools.items[IBXSettings::kDownloadLocation] = u"http://127.0.0.1:1/";
    RecordingHelper withoutDownloader(m_host, nullptr);
    // With a location but no downloader, Download fails early and LastError holds the full address
    // built from location and file.
    EXPECT_EQ(BXString(), withoutDownloader.FindSetupProgram(u"d3dx943.exe", u"DirectX components"));
    EXPECT_EQ(BXString(u"Failed to download from \nhttp://127.0.0.1:1/d3dx943.exe\nInternet reader not found."),
              withoutDownloader.LastError());
}

TEST_F(CInstallHelperTest, RunDependencyStopsOnCancelOrARequiredFailure)
{
    // Each row: Install's result, whether failure is allowed, whether the host reports cancel, the
    // expected result and expected CancelWizard calls; only a required failure without cancel
    // cancels the wizard.
    const struct {
        bool installed, mayFail, cancel, result;
        int cancels;
    } cases[] = {
        {true, false, false, true, 0}, {false, true, false, true, 0}, {false, false, false, false, 1},
        {true, true, true, false, 0},  {false, true, true, false, 0},
    };
    for (const auto& c : cases) {
        CRecordingRunHost host;
        host.cancelRequested = c.cancel;
        CInstallHelper helper(host, nullptr);
        int destroyed = 0;
        EXPECT_EQ(c.result,
                  helper.RunDependency(std::make_unique<ScriptedDependency>(c.installed, c.mayFail, &destroyed)));
        EXPECT_EQ(1, destroyed);
        EXPECT_EQ(c.cancels, host.cancelCount);
    }
}

// Answers version queries with the VER_PLATFORM_WIN32_WINDOWS platform and major version 4 while a
// BXScopedSystemFacts holds it.
class Windows95Facts final : public BXOsSystemFacts {
public:
    bool GetVersion(OSVERSIONINFOEXW* info) override
    {
        ZeroMemory(info, sizeof(*info));
        info->dwOSVersionInfoSize = sizeof(*info);
        info->dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
        info->dwMajorVersion = 4;
        return true;
    }
};

TEST_F(CInstallHelperTest, DirectXOnAWindowsThatCarriesItDoesNothing)
{
    Windows95Facts facts;
    BXScopedSystemFacts scope(facts);
    RecordingHelper helper(m_host, &m_downloader);
    // Success with no run and no status text shows Install returned before any setup program was
    // looked for.
    EXPECT_TRUE(CInstallDirectX(helper).Install());
    EXPECT_TRUE(helper.runs.empty());
    EXPECT_TRUE(m_host.statusTexts.empty());
}

TEST_F(CInstallHelperTest, BundledMediaGoesIntoTheDestinationWithItsPlaylist)
{
    RecordingHelper helper(m_host, nullptr);
    EXPECT_TRUE(CInstallBundledMedia(helper).Install()); // no media folder
    EXPECT_TRUE(m_host.statusTexts.empty());

    m_temp.WriteFile("Media/Playlist.mpl", "list");
    m_temp.WriteFile("Media/Songs/One.mp3", "one");
    GetInstallOptions().BundledMediaFolder = Folder(m_temp.Path() / "Media");
    EXPECT_TRUE(CInstallBundledMedia(helper).Install());
    EXPECT_EQ(std::vector<std::u16string>{u"Installing media..."}, m_host.statusTexts);
    // The tree is copied with its subfolders into Destination\Media.
    EXPECT_TRUE(fs::exists(m_temp.Path() / "Destination" / "Media" / "Songs" / "One.mp3"));
    const std::wstring playlist = (m_temp.Path() / "Destination" / "Media" / "Playlist.mpl").wstring();
    // The recorded start-up media is the copied playlist in the destination, not the source one.
    EXPECT_EQ(Sz(playlist),
              ReadKey(HKEY_CURRENT_USER, L"Software\\Brenix\\Cantora 23\\Properties")[L"Install - Startup Media"]);
}

TEST_F(CInstallHelperTest, DependencyStepSkippedForPortableAndNoDependencies)
{
    // Turns the DirectX feature on and provides media, so both dependencies would act if the step
    // were not skipped.
    m_tools.features.insert(182);
    m_temp.WriteFile("Media/Playlist.mpl", "list");
    GetInstallOptions().BundledMediaFolder = Folder(m_temp.Path() / "Media");
    for (int which = 0; which < 2; ++which) {
        // Pass 0 tests Portable alone, pass 1 NoDependencies alone.
        GetInstallOptions().Portable = which == 0;
        GetInstallOptions().NoDependencies = which == 1;
        CRecordingRunHost host;
        RecordingHelper helper(host, &m_downloader);
        EXPECT_TRUE(helper.RunDependencyStep());
        // The title shows the header is set before the skip.
        EXPECT_EQ(u"Installing Dependencies", host.title);
        EXPECT_TRUE(host.statusTexts.empty());
        // No Media folder proves the media dependency did not run.
        EXPECT_FALSE(fs::exists(m_temp.Path() / "Destination" / "Media"));
    }
}

} // namespace
