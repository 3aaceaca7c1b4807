/*
 * Tests the finishing sequence against a test registry and a temporary destination: which
 * first-install values, counters and pending-work key it writes, when it reports a restart, and
 * which programs it starts for registration. Each test starts from cleared pending lists and reset
 * options.
 */
#include "CFinishing.h"

#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CInstallOptions.h"
#include "CPendingWork.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::wstring kProduct = L"Software\\Brenix\\Cantora 23\\";

class CFinishingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The option record is process-wide, so it is saved here and put back in TearDown to keep
        // tests independent.
        m_saved = GetInstallOptions();
        PendingFileList().RemoveAll();
        PendingRegisterList().RemoveAll();
        // An empty Properties key, so every value read back was written by the sequence.
        SeedKey(HKEY_CURRENT_USER, kProduct + L"Properties", {});
        BXString destination(m_temp.Path().wstring().c_str());
        // The trailing backslash is needed because RegisterInstalledPrograms appends program names
        // to the destination directly.
        destination.Append(u'\\');
        CInstallOptions& options = GetInstallOptions();
        options.Destination = destination;
        options.RestartRequired = false;
        options.Portable = false;
        options.PreviousInstallFound = false;
        options.Upgrade = false;
    }
    void TearDown() override
    {
        PendingFileList().RemoveAll();
        PendingRegisterList().RemoveAll();
        GetInstallOptions() = m_saved;
    }

    BXTestRegistry m_registry{HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    CEngineTestTools m_tools;
    BXScopedTempFolder m_temp;
    CInstallOptions m_saved;
};

TEST_F(CFinishingTest, FirstInstallWithoutPendingWork)
{
    EXPECT_FALSE(RunFinishingSequence());
    const auto properties = ReadKey(HKEY_CURRENT_USER, kProduct + L"Properties");
    // PreviousInstallFound is false, so the first-install flag is 1, and a fresh registry gives an
    // install count of 1.
    EXPECT_EQ(Dword(1), properties.at(L"Install - First Install"));
    EXPECT_EQ(Dword(0), properties.at(L"Install - Number Runs After Last Install"));
    EXPECT_EQ(Dword(1), ReadKey(HKEY_CURRENT_USER, kProduct + L"Installer").at(L"Install - Install Count"));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kProduct + L"Installer\\Finalize"));
}

TEST_F(CFinishingTest, PendingMoveAsksForRestart)
{
    GetInstallOptions().PreviousInstallFound = true;
    // A pending entry is a source and target joined by '|'; it must end up as the single value
    // under Finalize.
    PendingFileList().Add(u"C:\\P\\Setup\\a.dll|C:\\P\\a.dll");
    EXPECT_TRUE(RunFinishingSequence());
    EXPECT_EQ(1u, ReadKey(HKEY_CURRENT_USER, kProduct + L"Installer\\Finalize").size());
    const auto properties = ReadKey(HKEY_CURRENT_USER, kProduct + L"Properties");
    EXPECT_EQ(Dword(0), properties.at(L"Install - First Install"));
    EXPECT_EQ(Dword(1), properties.at(L"File Associations - Set"));
}

TEST_F(CFinishingTest, PortableOverAnEarlierInstallCountsAsFirst)
{
    GetInstallOptions().PreviousInstallFound = true;
    // Portable makes the PreviousInstallFound && !Portable argument false, so the install still
    // counts as first.
    GetInstallOptions().Portable = true;
    RunFinishingSequence();
    EXPECT_EQ(Dword(1), ReadKey(HKEY_CURRENT_USER, kProduct + L"Properties").at(L"Install - First Install"));
}

TEST_F(CFinishingTest, InstalledProgramsRegisterThemselves)
{
    // The same child test program is copied under both names so that each run reports result 1.
    fs::copy_file(TestBinaryFolder() + L"..\\foundation\\bx_test_child.exe", m_temp.Path() / "Cantora.exe");
    fs::copy_file(TestBinaryFolder() + L"..\\foundation\\bx_test_child.exe", m_temp.Path() / "BXService.exe");
    RegisterInstalledPrograms(GetInstallOptions().Destination);
    const auto runs = m_tools.LogTexts(int32_t(BXLogId::ProgramRun));
    ASSERT_EQ(2u, runs.size());
    EXPECT_NE(std::u16string::npos, runs[0].find(u"Cantora.exe /Register: run, result 1"));
    EXPECT_NE(std::u16string::npos, runs[1].find(u"BXService.exe /Register: run, result 1"));

    // A program file name containing the skip substring must add no further ProgramRun entries,
    // leaving the count at 2.
    m_tools.items[IBXSettings::kProgramFile] = u"RendixServer.exe";
    fs::copy_file(m_temp.Path() / "Cantora.exe", m_temp.Path() / "RendixServer.exe");
    RegisterInstalledPrograms(GetInstallOptions().Destination);
    EXPECT_EQ(2u, m_tools.LogTexts(int32_t(BXLogId::ProgramRun)).size());
}

} // namespace
