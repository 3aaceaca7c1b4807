/*
 * Drives the real wizard through the copy-and-install page against a temporary package folder and
 * a test registry. The fixture writes a small product, points the install path into the temp
 * folder, and turns a fatal database error into a test failure. OpenRunPage calls Next twice to
 * reach page 4, where creating the page starts the run. PumpUntil then dispatches messages so that
 * the page's own timers carry the run forward.
 */
#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "CCoreLibraries.h"
#include "CEngineTestTools.h"
#include "CFileTypeDatabase.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CInstallationRecords.h"
#include "CPlacementRules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

BXString Folder(const fs::path& path)
{
    // Folders always end in a backslash, so names can be appended directly.
    return BXString(BXFromWide(path.wstring().c_str())) + u"\\";
}

std::string Utf8(const BXString& text)
{
    return std::string(text.ToUtf8().Get());
}

class CopyAndInstallPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The options are process-wide, so they are reset before and after each test to keep one
        // test's flags from leaking into the next.
        GetInstallOptions() = CInstallOptions();
        GetInstallOptions().AllowDowngrade = false;
        m_tools.features = {173};
        m_install = Folder(m_temp.Path()) + u"Target\\";
        // The product installs into a folder inside the temp folder, so nothing is written outside
        // it.
        m_tools.keys[u"/*/Product/InstallToPath"] = m_install.GetString();
        m_tools.keys[u"/*/Installer/PromoMinimumMilliseconds"] = u"1000";
        m_tools.keys[u"/*/Installer/PromoCount"] = u"2";
        m_temp.WriteFile("Vantune/Cantora.exe", "program");
        m_temp.WriteFile("Vantune/Plugins/in_demo.dll", "plug-in");
        m_temp.WriteFile("License.txt", "license");
        // A minimal association file with a single audio type, so the database can load.
        m_temp.WriteFile("Vantune/Default Resources/FileAssociations.xml", R"(<VTFA version="1.0">
  <DescriptionTypes><Audio>MPEG Audio (mp3)</Audio></DescriptionTypes>
  <VTTypes>mp3</VTTypes>
</VTFA>)");
        // An unusable database would end the process: a failure here instead.
        m_previousFatal =
            CFileTypeDatabase::SetFatalHandler([this](const BXString&, const BXString& text) { m_fatal = Utf8(text); });
    }
    void TearDown() override
    {
        // The wizard is destroyed first, so its teardown still sees the test's options and
        // handler.
        m_wizard.reset();
        GetInstallOptions() = CInstallOptions();
        CFileTypeDatabase::SetFatalHandler(m_previousFatal);
        // Any fatal database message recorded during the test fails it here.
        EXPECT_EQ(m_fatal, "");
    }

    // Opens the wizard and takes the express road to the copy-and-install page, which starts the run.
    CCopyAndInstallPpg& OpenRunPage()
    {
        m_wizard = std::make_unique<CInstallWizard>(Folder(m_temp.Path()));
        EXPECT_TRUE(m_wizard->CreatePopup(nullptr));
        EXPECT_TRUE(m_wizard->GoNext());
        EXPECT_TRUE(m_wizard->GoNext());
        // Two Nexts from the license page must land on the copy-and-install page.
        EXPECT_EQ(m_wizard->GetCurrentIndex(), 4);
        return m_wizard->GetCopyAndInstallPage();
    }
    // Lets the page's own timers drive the run until done() holds or the limit passes.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            MSG message;
            while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessageW(&message);
            }
        }
        return true;
    }
    bool Installed(const char* relative) const { return fs::exists(fs::path(m_install.W()) / relative); }

    // The three hives are redirected for the test, so registry writes stay out of the real ones.
    BXTestRegistry m_registry{HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_CLASSES_ROOT};
    BXScopedTempFolder m_temp;
    CEngineTestTools m_tools;
    BXString m_install;
    std::unique_ptr<CInstallWizard> m_wizard;
    CFileTypeDatabase::FatalHandler m_previousFatal;
    std::string m_fatal;
};

TEST_F(CopyAndInstallPageTest, PageRunsTheInstallationAndMovesOn)
{
    CCopyAndInstallPpg& page = OpenRunPage();
    // Portable: nothing outside the test's folders is started or written (no driver removal, no system files).
    GetInstallOptions().Portable = true;
    ASSERT_NE(page.GetRun(), nullptr);
    EXPECT_EQ(Utf8(page.GetStatus()->GetText()), "Preparing...");
    EXPECT_EQ(Utf8(m_wizard->GetHeading()), "Installing Dependencies");

    std::vector<std::string> headings;
    bool buttonsHeld = true;
    ASSERT_TRUE(PumpUntil([&] {
        // Stops once the wizard ends or leaves page 4, and records each heading when it changes.
        if (m_wizard->HasEnded() || m_wizard->GetCurrentIndex() != 4)
            return true;
        const std::string heading = Utf8(m_wizard->GetHeading());
        if (headings.empty() || headings.back() != heading)
            headings.push_back(heading);
        // Back and Cancel must stay disabled on every pass, and Next must match IsFinished each
        // time.
        buttonsHeld = buttonsHeld && !m_wizard->GetBackButton()->IsEnabled() &&
                      !m_wizard->GetCancelButton()->IsEnabled() &&
                      m_wizard->GetNextButton()->IsEnabled() == page.IsFinished();
        return false;
    }));

    EXPECT_TRUE(page.IsFinished());
    EXPECT_TRUE(page.IsNextEnabled());
    EXPECT_TRUE(buttonsHeld);
    // The run must end with the bar at its full range.
    EXPECT_EQ(page.GetProgress()->GetPos(), page.GetProgress()->GetRange().GetMax()) << "completion fills the bar";
    EXPECT_TRUE(page.GetRun()->PromosDone());
    // After moving on, the wizard has either ended or sits on its last page.
    EXPECT_TRUE(m_wizard->HasEnded() || m_wizard->GetCurrentIndex() == m_wizard->GetPageCount() - 1)
        << "stopped on page " << m_wizard->GetCurrentIndex();
    EXPECT_TRUE(Installed("Cantora.exe"));
    EXPECT_TRUE(Installed("Plugins/in_demo.dll"));
    EXPECT_TRUE(Installed("License.txt"));
    EXPECT_NE(std::find(headings.begin(), headings.end(), "Copying Files"), headings.end());
    // A clean run shows no message box.
    EXPECT_TRUE(m_tools.boxes.empty());
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::InstallRunFinished)));
}

TEST_F(CopyAndInstallPageTest, CancelIsOfferedOnlyWhileTheRunAllowsIt)
{
    CCopyAndInstallPpg& page = OpenRunPage();
    // Straight after creation nothing may be cancelled and the run has not finished.
    EXPECT_FALSE(page.IsBackEnabled());
    EXPECT_FALSE(page.IsNextEnabled());
    EXPECT_FALSE(page.IsCancelEnabled());
    EXPECT_FALSE(m_wizard->GetCancelButton()->IsEnabled());

    // A download that may be cancelled.
    page.SetCancelAllowed(true);
    EXPECT_TRUE(m_wizard->GetCancelButton()->IsEnabled());
    EXPECT_FALSE(page.IsCancelRequested());
    page.OnWizardCancel();
    EXPECT_TRUE(page.IsCancelRequested());

    // The next step's header takes the offer back.
    page.SetHeader(u"Copying Files", u"Please wait while Install Wizard copies and registers files.");
    EXPECT_FALSE(page.IsCancelEnabled());
    EXPECT_FALSE(m_wizard->GetCancelButton()->IsEnabled());
    EXPECT_EQ(Utf8(m_wizard->GetHeading()), "Copying Files");

    // Escape while nothing may be cancelled is refused with the page's answer.
    ::SendMessageW(m_wizard->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    ASSERT_EQ(m_tools.boxes.size(), 1u);
    EXPECT_EQ(Utf8(BXString(m_tools.boxes[0].title.c_str())), "Cancel Unavailable");
    EXPECT_FALSE(m_wizard->HasEnded());
}

TEST_F(CopyAndInstallPageTest, CancelledCoreLibrariesCancelTheWizardWithoutARecord)
{
    // A folder in the way of the first core library: its copy fails, and the box is answered Cancel.
    fs::create_directories(fs::path(m_install.W()) / BXString(kCoreLibraryNames[0]).W());
    m_temp.WriteFile(fs::path("Vantune") / BXString(kCoreLibraryNames[0]).W(), "core");
    // The scripted answer for the first box is Cancel.
    m_tools.answers = {kAnswerCancel};
    CCopyAndInstallPpg& page = OpenRunPage();

    // The wizard must end on its own through the run's cancel.
    ASSERT_TRUE(PumpUntil([&] { return m_wizard->HasEnded(); }));

    ASSERT_EQ(m_tools.boxes.size(), 1u);
    EXPECT_EQ(Utf8(BXString(m_tools.boxes[0].title.c_str())), "Failure Copying System File");
    EXPECT_FALSE(page.IsFinished());
    // The wizard is still on page 4, so the run never moved on and the program was not copied.
    EXPECT_EQ(m_wizard->GetCurrentIndex(), 4);
    EXPECT_FALSE(Installed("Cantora.exe"));
    HKEY key = nullptr;
    // No installations record may exist after the cancel.
    EXPECT_NE(::RegOpenKeyExW(HKEY_LOCAL_MACHINE, BXString(kInstallationsKey).W(), 0, KEY_READ, &key), ERROR_SUCCESS);
    if (key != nullptr)
        ::RegCloseKey(key);
    EXPECT_TRUE(m_tools.Logged(int32_t(BXLogId::CopyPageRunCancelsWizard)));
}

} // namespace
