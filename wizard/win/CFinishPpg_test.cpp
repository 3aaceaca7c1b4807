/*
 * Runs the whole wizard against a scratch folder that holds a package folder and a "Target"
 * destination, so the finish page is reached the way a real run reaches it. Restart requests go to
 * a recorder installed in place of the system facts, and CEngineTestTools captures message boxes,
 * scripted answers and log entries. Each test first sets install options or pending files, then
 * OpenAndInstall walks to the finish page (or to the end when the run is unattended), and GoNext
 * then plays Finish. The checks read the run request file in the package folder, the read-only log
 * entry for the destination, the boxes shown and the restart requests.
 */
#include "BXScopedTempFolder.h"
#include "BXSystemFacts.h"
#include "BXTestRegistry.h"
#include "CEngineTestTools.h"
#include "CFileTypeDatabase.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CPendingWork.h"
#include "CSystemShutdown.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Converts to UTF-8 so that gtest can compare the text with plain literals and print it when a
// check fails.
std::string Utf8(const BXString& text)
{
    return std::string(text.ToUtf8().Get());
}

// Adds a trailing backslash because the wizard takes folders in that form; for example the package
// folder is passed with the backslash already on it.
BXString Folder(const fs::path& path)
{
    return BXString(BXFromWide(path.wstring().c_str())) + u"\\";
}

// Restarts are recorded, never carried out; while one is asked, whether the
// process holds the shutdown privilege enabled is noted.
class CRecordingRestart final : public BXOsSystemFacts {
public:
    // Records the flags and reason instead of shutting down. With refuse set it returns false and
    // leaves ERROR_PRIVILEGE_NOT_HELD as the last error, so the caller sees a failed request that
    // carries a real error code.
    bool RequestExitWindows(uint32_t flags, uint32_t reason) override
    {
        requests.push_back(flags);
        lastReason = reason;
        privilegeEnabledDuringRequest = IsShutdownPrivilegeEnabled();
        return refuse ? (::SetLastError(ERROR_PRIVILEGE_NOT_HELD), false) : true;
    }
    // PrivilegeCheck reports whether the privilege is enabled in the process token, not only
    // whether it is held. A failure to open the token or to look up the privilege counts as not
    // enabled.
    static bool IsShutdownPrivilegeEnabled()
    {
        HANDLE token = nullptr;
        if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token))
            return false;
        PRIVILEGE_SET set{};
        set.PrivilegeCount = 1;
        set.Control = PRIVILEGE_SET_ALL_NECESSARY;
        BOOL held = FALSE;
        const bool looked = ::LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &set.Privilege[0].Luid) &&
                            ::PrivilegeCheck(token, &set, &held);
        ::CloseHandle(token);
        return looked && held;
    }

    std::vector<uint32_t> requests;
    // Starts at 99, so a request that passes reason 0 can be told apart from no request at all.
    uint32_t lastReason = 99;
    bool privilegeEnabledDuringRequest = false;
    bool refuse = false;
};

class FinishPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Install options and the pending lists are process-wide, so each test resets them;
        // otherwise a case would inherit the last one's state.
        GetInstallOptions() = CInstallOptions();
        PendingFileList().RemoveAll();
        PendingRegisterList().RemoveAll();
        // No associations page: its database is the installed product's, which no run here places.
        m_tools.features = {173};
        // The destination is placed under the scratch folder, and the InstallToPath key is
        // overridden so that the wizard proposes that folder.
        m_destination = Folder(m_temp.Path()) + u"Target\\";
        m_tools.keys[u"/*/Product/InstallToPath"] = m_destination.GetString();
        m_package = m_temp.Path() / "Package";
        // The package folder must exist because the finish page writes its run request file there.
        fs::create_directories(m_package);
        // An unusable database would end the process: a failure here instead.
        m_previousFatal =
            CFileTypeDatabase::SetFatalHandler([this](const BXString&, const BXString& text) { m_fatal = Utf8(text); });
    }
    void TearDown() override
    {
        // The wizard is destroyed while the test's fatal handler is still installed, so a database
        // failure during teardown still lands in m_fatal and fails the check below.
        m_wizard.reset();
        CFileTypeDatabase::SetFatalHandler(m_previousFatal);
        EXPECT_EQ(m_fatal, "");
        // The finish page marks the destination read-only; setting plain directory attributes
        // again lets the scratch folder be removed.
        if (fs::exists(m_temp.Path() / "Target"))
            ::SetFileAttributesW((m_temp.Path() / "Target").c_str(), FILE_ATTRIBUTE_DIRECTORY);
        PendingFileList().RemoveAll();
        GetInstallOptions() = CInstallOptions();
    }

    void FilesInUse()
    {
        // Adds one pending move, written as two paths joined by '|'. A non-empty pending list
        // makes the finish page report that a restart is needed.
        PendingFileList().Add(m_destination + u"Setup\\Cantora.dll|" + m_destination + u"Cantora.dll");
    }
    void PlaceProgram()
    {
        // The install run here copies no program, so the file is created for the run request step
        // to find.
        fs::create_directories(m_temp.Path() / "Target");
        std::ofstream(m_temp.Path() / "Target" / "Cantora.exe") << "stand-in";
    }
    // Opens the wizard and walks it to its end or to the finish page.
    CInstallWizard& OpenAndInstall()
    {
        m_wizard = std::make_unique<CInstallWizard>(Folder(m_package));
        EXPECT_TRUE(m_wizard->CreatePopup(nullptr));
        // Timers are fired by hand rather than waited for. The prepare step may already move a
        // silent or upgrade run on by itself.
        m_wizard->GetLicensePage().OnTimer(CLicensePpg::kPrepareTimer);
        // Custom is chosen only when the walk really stands on page 1, so the custom setup type
        // page comes next; unattended runs have already moved past it.
        if (!m_wizard->HasEnded() && m_wizard->GetCurrentIndex() == 0 && m_wizard->GoNext() &&
            m_wizard->GetCurrentIndex() == 1)
            m_wizard->GetSetupTypePage().GetChoices().Select(CSetupTypePpg::kCustom);
        while (!m_wizard->HasEnded() && m_wizard->GetCurrentIndex() < 4)
            if (!m_wizard->GoNext())
                break;
        EXPECT_EQ(m_wizard->GetCurrentIndex(), 4);
        // The program file has to exist before the move-on timer, because an unattended finish
        // page does its work while it is being passed.
        if (!fs::exists(m_temp.Path() / "Target" / "Cantora.exe"))
            PlaceProgram();
        m_wizard->GetCopyAndInstallPage().OnTimer(CCopyAndInstallPpg::kMoveOnTimer);
        // GetPage(-1) is the current page. The walk stops on the finish page, or at the end when
        // the finish page passes unattended.
        while (!m_wizard->HasEnded() && m_wizard->GetPage(-1) != &m_wizard->GetFinishPage())
            if (!m_wizard->GoNext())
                break;
        return *m_wizard;
    }
    CFinishPpg& Finish() { return m_wizard->GetFinishPage(); }
    bool OnFinishPage() { return !m_wizard->HasEnded() && m_wizard->GetPage(-1) == &Finish(); }
    std::u16string RunRequest()
    {
        // The file is read as raw bytes and reinterpreted as UTF-16 code units; an odd trailing
        // byte is dropped by the halving.
        std::ifstream in(m_package / "Finish.txt", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return std::u16string(reinterpret_cast<const char16_t*>(bytes.data()), bytes.size() / 2);
    }
    std::u16string ExpectedRunRequest() const
    {
        // Expected layout: a byte order mark, a header line ending in CRLF, then the full path of
        // the installed program with no line end.
        return std::u16string(u"\xFEFF") + u"BXFI0001\r\n" + (m_destination + u"Cantora.exe").GetString();
    }
    // Wine keeps no read-only attribute on a folder, so the attribute written is read from the log.
    bool DestinationReadOnly()
    {
        // The value 0x11 is FILE_ATTRIBUTE_READONLY (0x1) plus FILE_ATTRIBUTE_DIRECTORY (0x10). A
        // match needs both that value with result 1 and the destination path in the same entry.
        for (const std::u16string& text : m_tools.LogTexts(int32_t(BXLogId::DestinationReadOnly)))
            if (text.find(m_destination.GetString()) != std::u16string::npos &&
                text.find(u"-> 0x11: result 1") != std::u16string::npos)
                return true;
        return false;
    }

    BXTestRegistry m_registry{HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    BXScopedTempFolder m_temp;
    CEngineTestTools m_tools;
    CRecordingRestart m_restart;
    CFileTypeDatabase::FatalHandler m_previousFatal;
    std::string m_fatal;
    // Declared after m_restart, so it is built after the recorder and destroyed before it. The
    // recorder is installed for the whole life of the fixture.
    BXScopedSystemFacts m_facts{m_restart};
    BXString m_destination;
    fs::path m_package;
    // Declared last, so it is destroyed first of all, while the facts, the tools and the scratch
    // folder still exist.
    std::unique_ptr<CInstallWizard> m_wizard;
};

TEST_F(FinishPageTest, SuccessOffersTheProgramAndFinishLeavesARunRequest)
{
    OpenAndInstall();
    ASSERT_TRUE(OnFinishPage());
    EXPECT_FALSE(Finish().IsRestartNeeded());
    EXPECT_EQ(Utf8(Finish().GetMessage()->GetText()), "Installation successfully completed.");
    EXPECT_EQ(Finish().GetRestartBox(), nullptr);
    ASSERT_NE(Finish().GetRunBox(), nullptr);
    EXPECT_TRUE(Finish().GetRunBox()->IsChecked());
    EXPECT_EQ(Utf8(Finish().GetRunBox()->GetText()), "Run installed program now");
    EXPECT_EQ(Utf8(m_wizard->GetNextButton()->GetText()), "Finish");
    EXPECT_EQ(Utf8(m_wizard->GetHeading()), "Install Complete");

    // On the finish page GoNext acts as Finish: the wizard ends, the checked run box leads to a
    // run request, and nothing is asked or restarted.
    EXPECT_TRUE(m_wizard->GoNext());
    EXPECT_TRUE(m_wizard->HasEnded());
    EXPECT_EQ(RunRequest(), ExpectedRunRequest());
    EXPECT_TRUE(DestinationReadOnly());
    EXPECT_TRUE(m_tools.boxes.empty());
    EXPECT_TRUE(m_restart.requests.empty());
}

TEST_F(FinishPageTest, UncheckedRunBoxOrAMissingProgramWritesNoRunRequest)
{
    struct Case {
        const char* name;
        bool uncheck;
        bool removeProgram;
    };
    for (const Case& c : {Case{"unchecked", true, false}, Case{"program missing", false, true}}) {
        SCOPED_TRACE(c.name);
        // Each case resets the fixture by hand, so the second case starts with fresh options, a
        // fresh folder state and a new wizard.
        TearDown();
        SetUp();
        OpenAndInstall();
        ASSERT_TRUE(OnFinishPage());
        if (c.uncheck)
            Finish().GetRunBox()->SetChecked(false);
        if (c.removeProgram)
            fs::remove(m_temp.Path() / "Target" / "Cantora.exe");
        EXPECT_TRUE(m_wizard->GoNext());
        EXPECT_TRUE(m_wizard->HasEnded());
        EXPECT_FALSE(fs::exists(m_package / "Finish.txt"));
        // RunRequestSkipped is logged only when the program is missing. An unchecked box simply
        // writes nothing and logs nothing.
        EXPECT_EQ(m_tools.Logged(int32_t(BXLogId::RunRequestSkipped)), c.removeProgram);
    }
}

TEST_F(FinishPageTest, NoRunShowsNoBoxAndWritesNothing)
{
    // With NoRun neither box exists and the choice stays kChoiceNone, so Finish just ends the
    // wizard.
    GetInstallOptions().NoRun = true;
    OpenAndInstall();
    ASSERT_TRUE(OnFinishPage());
    EXPECT_EQ(Finish().GetFinishChoice(), CFinishPpg::kChoiceNone);
    EXPECT_EQ(Finish().GetRunBox(), nullptr);
    EXPECT_EQ(Finish().GetRestartBox(), nullptr);
    EXPECT_TRUE(m_wizard->GoNext());
    EXPECT_TRUE(m_wizard->HasEnded());
    EXPECT_FALSE(fs::exists(m_package / "Finish.txt"));
}

TEST_F(FinishPageTest, FilesInUseAskBeforeRestartingAndCancelKeepsThePage)
{
    FilesInUse();
    OpenAndInstall();
    ASSERT_TRUE(OnFinishPage());
    EXPECT_TRUE(Finish().IsRestartNeeded());
    EXPECT_EQ(Utf8(Finish().GetMessage()->GetText()),
              "Install Wizard could not copy all files.  Windows must be restarted to complete setup.");
    EXPECT_EQ(Finish().GetRunBox(), nullptr);
    ASSERT_NE(Finish().GetRestartBox(), nullptr);
    EXPECT_TRUE(Finish().GetRestartBox()->IsChecked());
    EXPECT_EQ(Utf8(Finish().GetRestartBox()->GetText()), "Restart Windows now");

    // Answers are used by the boxes in order. IDCANCEL refuses the restart confirmation, so GoNext
    // fails and the page stays open with no restart requested.
    m_tools.answers = {IDCANCEL};
    EXPECT_FALSE(m_wizard->GoNext());
    ASSERT_EQ(m_tools.boxes.size(), 1u);
    EXPECT_EQ(Utf8(BXString(m_tools.boxes[0].title.c_str())), "Confirm Restart");
    EXPECT_EQ(Utf8(BXString(m_tools.boxes[0].text.c_str())),
              "Please save your work and close any open programs.\r\n\r\nThen click 'Restart' to restart your "
              "computer and finish installation.");
    EXPECT_TRUE(OnFinishPage());
    EXPECT_TRUE(m_restart.requests.empty());

    // A second Finish asks again. IDOK leads to exactly one restart request, with EWX_REBOOT |
    // EWX_FORCEIFHUNG.
    m_tools.answers = {IDOK};
    EXPECT_TRUE(m_wizard->GoNext());
    EXPECT_TRUE(m_wizard->HasEnded());
    ASSERT_EQ(m_restart.requests.size(), 1u);
    EXPECT_EQ(m_restart.requests[0], uint32_t(EWX_REBOOT | EWX_FORCEIFHUNG));
    // The restart path writes no run request, because the run box is not shown while a restart is
    // needed.
    EXPECT_FALSE(fs::exists(m_package / "Finish.txt"));
}

TEST_F(FinishPageTest, UncheckingTheRestartBoxEndsWithoutRestart)
{
    FilesInUse();
    OpenAndInstall();
    ASSERT_TRUE(OnFinishPage());
    // An unchecked restart box ends the wizard without any confirmation box and without a restart
    // request.
    Finish().GetRestartBox()->SetChecked(false);
    EXPECT_TRUE(m_wizard->GoNext());
    EXPECT_TRUE(m_wizard->HasEnded());
    EXPECT_TRUE(m_tools.boxes.empty());
    EXPECT_TRUE(m_restart.requests.empty());
    EXPECT_FALSE(fs::exists(m_package / "Finish.txt"));
}

TEST_F(FinishPageTest, SilentWithFilesInUseNeitherAsksNorRestarts)
{
    // A silent run ends without stopping on the finish page, yet the finishing work is still done:
    // the read-only marking and the outcome log. It neither asks nor restarts, even though a
    // restart is needed.
    GetInstallOptions().Silent = true;
    FilesInUse();
    OpenAndInstall();
    EXPECT_TRUE(m_wizard->HasEnded());
    EXPECT_TRUE(Finish().IsRestartNeeded());
    EXPECT_TRUE(m_tools.boxes.empty());
    EXPECT_TRUE(m_restart.requests.empty());
    EXPECT_FALSE(fs::exists(m_package / "Finish.txt"));
    EXPECT_TRUE(DestinationReadOnly());
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::FinishOutcome)));
}

TEST_F(FinishPageTest, ExpressWithoutFilesInUseClosesAfterWritingTheRunRequest)
{
    // An upgrade continues as express. With no restart needed the finish page passes unattended:
    // it is never logged as shown, but the run request is still written.
    GetInstallOptions().Upgrade = true;
    OpenAndInstall();
    EXPECT_TRUE(GetInstallOptions().Express);
    EXPECT_TRUE(m_wizard->HasEnded());
    for (const std::u16string& shown : m_tools.LogTexts(int32_t(BXLogId::WizardPageShown)))
        EXPECT_EQ(shown.find(u"(finish)"), std::u16string::npos);
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::FinishOutcome)));
    EXPECT_EQ(RunRequest(), ExpectedRunRequest());
}

TEST_F(FinishPageTest, ExpressWithFilesInUseShowsThePage)
{
    GetInstallOptions().Upgrade = true;
    // When a restart is needed, an express run stops on the finish page instead of passing it.
    FilesInUse();
    OpenAndInstall();
    EXPECT_TRUE(OnFinishPage());
    EXPECT_TRUE(Finish().IsRestartNeeded());
}

TEST_F(FinishPageTest, UnreadableDestinationIsNotGivenInvalidAttributes)
{
    OpenAndInstall();
    ASSERT_TRUE(OnFinishPage());
    // The destination is switched to a folder that does not exist, after the finish page was set
    // up and before Finish. Its attributes then cannot be read, so none are written and the
    // unknown case is logged.
    GetInstallOptions().Destination = m_destination + u"Gone\\";
    EXPECT_TRUE(m_wizard->GoNext());
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::DestinationAttributesUnknown)));
    EXPECT_FALSE(m_tools.Logged(int32_t(BXLogId::DestinationReadOnly)));
}

TEST_F(FinishPageTest, RestartEnablesTheShutdownPrivilegeOnlyWhileAsking)
{
    // Captured before the calls. After each call, accepted or refused, the enabled state must be
    // back to this value.
    const bool before = CRecordingRestart::IsShutdownPrivilegeEnabled();
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "refused" : "accepted");
        m_restart.refuse = refuse;
        // Shutdown still returns true when the request is refused, and it passes reason 0 in both
        // cases.
        EXPECT_TRUE(CSystemShutdown::Shutdown());
        EXPECT_TRUE(m_restart.privilegeEnabledDuringRequest);
        EXPECT_EQ(m_restart.lastReason, 0u);
        EXPECT_EQ(CRecordingRestart::IsShutdownPrivilegeEnabled(), before);
    }
    // One request and one log entry for each of the two calls.
    EXPECT_EQ(m_restart.requests.size(), 2u);
    EXPECT_EQ(m_tools.LogTexts(int32_t(BXLogId::RestartRequested)).size(), 2u);
}

} // namespace
