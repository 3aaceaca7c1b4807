/*
 * Tests CInstallRunMachineWork with CInstallRun: that both program versions feed the up-to-date
 * test, and that a full run over a current installed copy skips the program-files step and writes
 * no installation records. The program path points at a temporary Installed folder and the package
 * at a temporary Package folder; both are restored afterwards.
 */
#include "CInstallRunMachineWork.h"

#include "BXProcessPaths.h"
#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CInstallRun.h"
#include "CInstallationRecords.h"
#include "CRecordingRunHost.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

BXString Folder(const fs::path& path)
{
    BXString folder(BXFromWide(path.wstring().c_str()));
    folder.Append(u'\\');
    return folder;
}

fs::path VersionedLibrary(int major)
{
    // Prebuilt test libraries differ by major version; one is copied under the program's name to
    // set its version.
    return fs::path(TestBinaryFolder()) / ("bx_engine_v" + std::to_string(major) + ".dll");
}

class CInstallRunMachineWorkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = GetInstallOptions();
        m_savedProgramPath = GetProcessPaths().GetProgramPath();
        GetInstallOptions() = CInstallOptions();
        fs::create_directories(m_temp.Path() / "Installed");
        fs::create_directories(m_temp.Path() / "Package" / "Vantune");
        m_inputs.packageFolder = Folder(m_temp.Path() / "Package");
        m_inputs.programFile = u"Cantora.exe";
        m_inputs.productName = u"Cantora";
        // InstalledProgramVersion reads from the program path, so it is redirected to the
        // temporary Installed folder.
        GetProcessPaths().SetProgramPath(Folder(m_temp.Path() / "Installed"), false, false);
    }
    void TearDown() override
    {
        GetInstallOptions() = m_saved;
        GetProcessPaths().SetProgramPath(m_savedProgramPath, false, false);
    }
    void Versions(int installed, int package)
    {
        fs::copy_file(VersionedLibrary(installed), m_temp.Path() / "Installed" / "Cantora.exe",
                      fs::copy_options::overwrite_existing);
        fs::copy_file(VersionedLibrary(package), m_temp.Path() / "Package" / "Vantune" / "Cantora.exe",
                      fs::copy_options::overwrite_existing);
    }

    BXTestRegistry m_registry{HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
    CFileInstallerInputs m_inputs;
    CInstallOptions m_saved;
    BXString m_savedProgramPath;
};

TEST_F(CInstallRunMachineWorkTest, UpToDateTestReadsBothProgramVersions)
{
    struct VersionCase {
        int installed;
        int package;
        bool current;
    };
    // With downgrade off, an installed copy at or above the package version counts as current; 1
    // over 2 does not.
    for (const VersionCase& c : {VersionCase{2, 2, true}, VersionCase{2, 1, true}, VersionCase{1, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.installed) + " over " + std::to_string(c.package));
        Versions(c.installed, c.package);
        GetInstallOptions().PreviousInstallFound = true;
        GetInstallOptions().AllowDowngrade = false;
        CRecordingRunHost host;
        CInstallRunMachineWork work(host, GetInstallOptions(), m_inputs);
        CInstallRun run(host, work, GetInstallOptions(), CPromoSlideshow::FromKeys(0, 1));
        // The expected values hold the major version in the top 16 bits, e.g. 2 gives
        // 0x0002000000000001.
        EXPECT_EQ(work.InstalledProgramVersion(), c.installed == 2 ? 0x0002000000000001ull : 0x0001000000000001ull);
        EXPECT_EQ(run.InstalledCopyIsCurrent(), c.current);
    }
}

TEST_F(CInstallRunMachineWorkTest, CurrentInstalledCopyGetsNoFile)
{
    Versions(2, 2);
    m_temp.WriteFile("Package/Vantune/codec.dll", "c");
    m_temp.WriteFile("Package/License.txt", "license");
    GetInstallOptions().PreviousInstallFound = true;
    GetInstallOptions().AllowDowngrade = false;
    GetInstallOptions().NoDependencies = true;
    GetInstallOptions().Destination = Folder(m_temp.Path() / "Installed");
    CRecordingRunHost host;
    CInstallRunMachineWork work(host, GetInstallOptions(), m_inputs);
    CInstallRun run(host, work, GetInstallOptions(), CPromoSlideshow::FromKeys(0, 1));
    run.Start();
    run.OnTimer(CInstallRun::kSlideshowTimer);
    std::vector<int32_t> steps;
    // The size is read each pass because handling a timer can schedule the next one, so the loop
    // replays the whole chain.
    for (size_t i = 0; i < host.timers.size(); ++i) {
        steps.push_back(host.timers[i].first);
        run.OnTimer(host.timers[i].first);
    }

    // Timers 1 and 2 are never set, and the null file installer shows InstallProgramFiles was not
    // called.
    EXPECT_EQ(steps, (std::vector<int32_t>{0, 3, 4, 5}));
    EXPECT_TRUE(run.IsFinished());
    EXPECT_EQ(work.GetFileInstaller(), nullptr);
    std::vector<fs::path> installed;
    for (const auto& entry : fs::recursive_directory_iterator(m_temp.Path() / "Installed"))
        installed.push_back(entry.path().filename());
    // Only the program copied by Versions is there, so neither the package's library nor its
    // license file was placed.
    EXPECT_EQ(installed, std::vector<fs::path>{"Cantora.exe"});
    // No installation record is written for the skipped install.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, std::wstring(BXString(kInstallationsKey).W())));
}

} // namespace
