/*
 * Tests the pending-work lists and their writers. WritePendingActions turns the file and register
 * lists into numbered Finalize values plus one RunOnce entry, and writes nothing when both lists
 * are empty. WriteRunRequest replaces a run-request file whole, and fails on a missing folder. The
 * lists are process-wide, so each test empties them before and after it runs.
 */
#include "CPendingWork.h"

#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CInstallOptions.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kFinalize = L"Software\\Brenix\\Cantora 23\\Installer\\Finalize";
const std::wstring kRunOnce = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

class CPendingWorkTest : public ::testing::Test {
protected:
    // The lists outlive a test; emptying them on both sides keeps one test's entries out of the
    // next.
    void SetUp() override
    {
        PendingFileList().RemoveAll();
        PendingRegisterList().RemoveAll();
    }
    void TearDown() override
    {
        PendingFileList().RemoveAll();
        PendingRegisterList().RemoveAll();
    }
    BXTestRegistry m_registry{HKEY_CURRENT_USER};
    CEngineTestTools m_tools;
};

TEST_F(CPendingWorkTest, NothingWrittenWithoutPendingWork)
{
    // Both lists are empty, so neither the Finalize key nor any RunOnce value may appear.
    WritePendingActions(u"C:\\P\\");
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, kFinalize));
    EXPECT_TRUE(ReadKey(HKEY_CURRENT_USER, kRunOnce).empty());
}

TEST_F(CPendingWorkTest, FinalizeValuesAndRunOnceEntry)
{
    // Entries are "source|target". A target of _DELETEFILE makes a "Delete File" value and any
    // other target an "Install File" value, each kind numbered from 0 in list order: a.dll is
    // Install (0), old.dll is Delete (0), b.exe is Install (1).
    PendingFileList().Add(u"C:\\P\\Setup\\a.dll|C:\\P\\a.dll");
    PendingFileList().Add(u"C:\\P\\old.dll|_DELETEFILE");
    PendingFileList().Add(u"C:\\P\\Setup\\b.exe|C:\\P\\b.exe");
    PendingRegisterList().Add(u"C:\\P\\a.dll|_REGISTERFILE");
    WritePendingActions(u"C:\\P\\");
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Install File (0)", Sz(L"C:\\P\\Setup\\a.dll|C:\\P\\a.dll")},
                                                {L"Delete File (0)", Sz(L"C:\\P\\old.dll|_DELETEFILE")},
                                                {L"Install File (1)", Sz(L"C:\\P\\Setup\\b.exe|C:\\P\\b.exe")},
                                                {L"Register File (0)", Sz(L"C:\\P\\a.dll|_REGISTERFILE")}}),
              ReadKey(HKEY_CURRENT_USER, kFinalize));
    // The RunOnce command quotes PackageInstaller.exe in the destination and its "/FinishInstall"
    // argument separately.
    EXPECT_EQ((std::map<std::wstring, RegValue>{
                  {L"Install Wizard Completion", Sz(L"\"C:\\P\\PackageInstaller.exe\" \"/FinishInstall\"")}}),
              ReadKey(HKEY_CURRENT_USER, kRunOnce));
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::PendingActionsWritten)));
}

TEST_F(CPendingWorkTest, RegistrationsAloneAreWritten)
{
    // A registration with no file entries is still pending work and gets the RunOnce entry.
    PendingRegisterList().Add(u"C:\\P\\a.dll|_REGISTERFILE");
    WritePendingActions(u"C:\\P\\");
    EXPECT_EQ((std::map<std::wstring, RegValue>{{L"Register File (0)", Sz(L"C:\\P\\a.dll|_REGISTERFILE")}}),
              ReadKey(HKEY_CURRENT_USER, kFinalize));
    EXPECT_EQ(1u, ReadKey(HKEY_CURRENT_USER, kRunOnce).size());
}

TEST_F(CPendingWorkTest, RunRequestFileReplacedWhole)
{
    BXScopedTempFolder folder;
    // A longer file already there would leave trailing bytes if the write only overwrote its
    // start.
    folder.WriteFile("Finish.txt", std::string(200, 'x'));
    BXString package(folder.Path().wstring().c_str());
    package.Append(u'\\');
    EXPECT_TRUE(WriteRunRequest(package, u"C:\\P\\Cantora.exe"));
    const std::u16string text = u"BXFI0001\r\nC:\\P\\Cantora.exe";
    // The expected bytes are the UTF-16 mark FF FE, then each character low byte first; e.g. 'B'
    // (0x42) becomes 42 00.
    std::string expected("\xFF\xFE", 2);
    for (char16_t c : text) {
        expected.push_back(char(c & 0xFF));
        expected.push_back(char(c >> 8));
    }
    EXPECT_EQ(expected, folder.ReadFile("Finish.txt"));
}

TEST_F(CPendingWorkTest, RunRequestIntoMissingFolderFails)
{
    // The folder does not exist, so the file cannot be created: the call returns false, and the
    // attempt is still logged.
    EXPECT_FALSE(WriteRunRequest(u"C:\\no such folder here\\", u"C:\\P\\Cantora.exe"));
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::RunRequestWritten)));
}

} // namespace
