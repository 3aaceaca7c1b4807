/*
 * Tests the wizard flow from the welcome page through setup type, destination checks,
 * cancellation, auto install countdown, silent and upgrade runs, and the removal of a stale run
 * request. The fixture resets install options, sets a 30-second countdown, turns on features 173
 * and 176, and proposes a destination under a scratch folder through the InstallToPath key. Timers
 * are driven by calling OnTimer directly, and boxes are recorded with scripted answers by
 * CEngineTestTools. The file association page gets a demo database and a finishing program that
 * always succeeds.
 */
#include "BXRegKey.h"
#include "BXScopedTempFolder.h"
#include "BXTestRegistry.h"
#include "BXTimer.h"
#include "CEngineTestTools.h"
#include "CFileTypeDatabase.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// The product's registry key under HKEY_CURRENT_USER; the stored auto install choice is read from
// and written to its "Installer" subkey.
constexpr const char16_t* kProductKey = u"Software\\Brenix\\Cantora 23";

std::string Utf8(const std::u16string& text)
{
    return std::string(BXString(text.c_str()).ToUtf8().Get());
}

std::string Utf8(const BXString& text)
{
    return std::string(text.ToUtf8().Get());
}

BXString Folder(const std::filesystem::path& path)
{
    return BXString(BXFromWide(path.wstring().c_str())) + u"\\";
}

class InstallWizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetInstallOptions() = CInstallOptions();
        // Set to 30 so the countdown titles and the checkbox text below read "30".
        SetAutoInstallCountdown(30);
        // With both features on the wizard has 8 pages.
        m_tools.features = {173, 176};
        m_install = Folder(m_temp.Path()) + u"Target\\";
        m_tools.keys[u"/*/Product/InstallToPath"] = m_install.GetString();
    }
    void TearDown() override
    {
        m_wizard.reset();
        GetInstallOptions() = CInstallOptions();
    }

    CInstallWizard& Open()
    {
        // The scratch folder itself serves as the package folder, so license.txt and Finish.txt
        // are looked up there.
        m_wizard = std::make_unique<CInstallWizard>(Folder(m_temp.Path()));
        // The file associations page reads the demo database and starts no finishing program here.
        CFileAssociationPageMachine machine;
        machine.database = &m_database;
        // Reports success without starting anything.
        machine.runFinishingProgram = [](const BXString&) { return true; };
        m_wizard->GetFileAssociationPage().SetMachine(machine);
        EXPECT_TRUE(m_wizard->CreatePopup(nullptr));
        return *m_wizard;
    }
    std::u16string Title() const
    {
        wchar_t text[256] = {};
        ::GetWindowTextW(m_wizard->GetSafeHwnd(), text, 256);
        return std::u16string(BXFromWide(text));
    }
    void SetRunAutoInstall(DWORD value)
    {
        BXRegKey key;
        ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, (std::u16string(kProductKey) + u"\\Installer").c_str()));
        ASSERT_TRUE(key.WriteDword(u"Run Auto Install", value));
    }
    DWORD ReadRunAutoInstall()
    {
        BXRegKey key;
        // Returns 99 when the key or the value is absent, a value the wizard never writes.
        DWORD value = 99;
        if (key.Open(HKEY_CURRENT_USER, (std::u16string(kProductKey) + u"\\Installer").c_str()))
            key.ReadDword(u"Run Auto Install", value);
        return value;
    }
    // Moves from the welcome page the way Accept does (the button's 300 ms guard aside).
    void Accept() { ASSERT_TRUE(m_wizard->GoNext()); }
    void GoToDestinationPage()
    {
        // Moves from index 0 to 1, chooses Custom, then passes the custom setup type page (2) to
        // reach the destination page (3).
        Accept();
        m_wizard->GetSetupTypePage().GetChoices().Select(CSetupTypePpg::kCustom);
        ASSERT_TRUE(m_wizard->GoNext());
        ASSERT_TRUE(m_wizard->GoNext());
        ASSERT_EQ(m_wizard->GetCurrentIndex(), 3);
    }
    const CEngineTestTools::Box& LastBox()
    {
        // Returns an empty Box when none was recorded, so field checks fail readably instead of
        // indexing an empty vector.
        static const CEngineTestTools::Box none{};
        return m_tools.boxes.empty() ? none : m_tools.boxes.back();
    }
    // Both the close command and Escape end up in OnQueryCancel.
    void SendClose() { ::SendMessageW(m_wizard->GetSafeHwnd(), WM_SYSCOMMAND, SC_CLOSE, 0); }
    void SendEscape() { ::SendMessageW(m_wizard->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1); }

    BXTestRegistry m_registry{HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER};
    BXScopedTempFolder m_temp;
    CEngineTestTools m_tools;
    BXString m_install;
    CFileTypeDatabase m_database{[] {
        // Turns the forward-slash path into a backslash path on drive Z:.
        std::string path = BX_DEMO_FILE_TYPES;
        std::replace(path.begin(), path.end(), '/', '\\');
        return BXString::FromUtf8(("Z:" + path).c_str());
    }};
    std::unique_ptr<CInstallWizard> m_wizard;
};

TEST_F(InstallWizardTest, WelcomePageShowsTheAgreementWithFocusOnCancel)
{
    // UTF-16LE with the bytes FF FE first, then "Agree" as five two-byte units: 2 + 10 = 12 bytes.
    std::ofstream(m_temp.Path() / "license.txt", std::ios::binary)
        .write("\xFF\xFE"
               "A\0g\0r\0e\0e\0",
               12);
    CInstallWizard& wizard = Open();
    EXPECT_EQ(wizard.GetCurrentIndex(), 0);
    EXPECT_EQ(wizard.GetPageCount(), 8);
    EXPECT_EQ(Utf8(wizard.GetLicensePage().GetAgreement()->GetText()), "Agree");
    EXPECT_TRUE(wizard.GetLicensePage().GetAgreement()->IsReadOnly());
    EXPECT_EQ(Utf8(wizard.GetNextButton()->GetText()), "Accept");
    // The welcome page starts with focus on Cancel, not on Accept.
    EXPECT_EQ(wizard.HostGetFocus(), wizard.GetCancelButton());
    EXPECT_EQ(Utf8(Title()), "Cantora 23 Media Player - Install Wizard");
    EXPECT_EQ(Utf8(wizard.GetHeading()), "Welcome");
}

TEST_F(InstallWizardTest, CountdownTitleCountsFromThirtyAndAcceptStopsIt)
{
    SetRunAutoInstall(1);
    CInstallWizard& wizard = Open();
    CLicensePpg& welcome = wizard.GetLicensePage();
    // The prepare timer reads the stored choice of 1 and starts the countdown.
    welcome.OnTimer(CLicensePpg::kPrepareTimer);
    ASSERT_TRUE(welcome.IsCountdownRunning());
    // The first tick shows 30 and the second 29: each tick shows the count and then lowers it by
    // one.
    welcome.OnTimer(CLicensePpg::kCountdownTickTimer);
    EXPECT_EQ(Utf8(Title()), "Cantora 23 Media Player - Install Wizard (Auto Install in 30 seconds)");
    welcome.OnTimer(CLicensePpg::kCountdownTickTimer);
    EXPECT_EQ(Utf8(Title()), "Cantora 23 Media Player - Install Wizard (Auto Install in 29 seconds)");

    Accept();
    EXPECT_FALSE(welcome.IsCountdownRunning());
    EXPECT_EQ(wizard.GetCurrentIndex(), 1);
    EXPECT_FALSE(GetInstallOptions().AutoInstallStarted);
    // A tick that was already queued does nothing once the page is left.
    welcome.OnTimer(CLicensePpg::kCountdownEndTimer);
    EXPECT_EQ(wizard.GetCurrentIndex(), 1);
    EXPECT_FALSE(GetInstallOptions().Express);
}

TEST_F(InstallWizardTest, CountdownRunningOutStartsAnExpressInstallation)
{
    SetRunAutoInstall(1);
    CInstallWizard& wizard = Open();
    wizard.GetLicensePage().OnTimer(CLicensePpg::kPrepareTimer);
    // The end timer switches to express, creates the proposed destination and moves straight to
    // the install page, index 4.
    wizard.GetLicensePage().OnTimer(CLicensePpg::kCountdownEndTimer);
    EXPECT_TRUE(GetInstallOptions().Express);
    EXPECT_TRUE(GetInstallOptions().AutoInstallStarted);
    EXPECT_EQ(wizard.GetCurrentIndex(), 4);
    EXPECT_EQ(Utf8(GetInstallOptions().Destination), Utf8(m_install));
    EXPECT_NE(::GetFileAttributesW(m_install.W()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(InstallWizardTest, NoCountdownWithoutTheStoredChoice)
{
    // Without a stored "Run Auto Install" value the countdown never starts and the welcome page
    // stays.
    CInstallWizard& wizard = Open();
    wizard.GetLicensePage().OnTimer(CLicensePpg::kPrepareTimer);
    EXPECT_FALSE(wizard.GetLicensePage().IsCountdownRunning());
    EXPECT_EQ(wizard.GetCurrentIndex(), 0);
}

TEST_F(InstallWizardTest, CountdownThatStartsTheInstallationUnderTheQuestionWinsOverYes)
{
    SetRunAutoInstall(1);
    CInstallWizard& wizard = Open();
    wizard.GetLicensePage().OnTimer(CLicensePpg::kPrepareTimer);
    m_tools.answers = {kAnswerYes};
    // The hook runs while the question is up. The countdown end moves the wizard to page 4, so the
    // Yes answer loses and the wizard does not end.
    m_tools.onBox = [&] { wizard.GetLicensePage().OnTimer(CLicensePpg::kCountdownEndTimer); };
    SendClose();
    ASSERT_EQ(m_tools.boxes.size(), 1u);
    EXPECT_EQ(Utf8(LastBox().title), "Confirm Cancellation");
    EXPECT_FALSE(wizard.HasEnded());
    EXPECT_EQ(wizard.GetCurrentIndex(), 4);
}

TEST_F(InstallWizardTest, AcceptBeforeTimerOnePreparesTheDestinationChoices)
{
    BXRegKey entry;
    ASSERT_TRUE(
        entry.Create(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Cantora 22"));
    ASSERT_TRUE(entry.WriteString(u"Publisher", u"Brenix, Inc."));
    // The older version's folder ends in a doubled backslash. Accept finishes the pending
    // preparation at once, and the folder is stored with a single trailing backslash.
    ASSERT_TRUE(entry.WriteString(u"InstallLocation", u"C:\\Apps\\Cantora 22\\\\"));
    CInstallWizard& wizard = Open();
    EXPECT_TRUE(wizard.GetLicensePage().IsPreparationPending());
    Accept();
    EXPECT_FALSE(wizard.GetLicensePage().IsPreparationPending());
    const CInstallOptions& options = GetInstallOptions();
    EXPECT_EQ(Utf8(options.UninstallKeyName), "Cantora 23");
    ASSERT_EQ(options.OtherVersionFolders.GetCount(), 1);
    EXPECT_EQ(Utf8(options.OtherVersionFolders[0]), "C:\\Apps\\Cantora 22\\");
}

TEST_F(InstallWizardTest, SetupTypeChoicesAndRunAutoInstall)
{
    CInstallWizard& wizard = Open();
    Accept();
    CSetupTypePpg& type = wizard.GetSetupTypePage();
    EXPECT_EQ(type.GetChoices().GetSelectedIndex(), CSetupTypePpg::kExpress);
    ASSERT_NE(type.GetAutoInstall(), nullptr);
    EXPECT_FALSE(type.GetAutoInstall()->IsChecked());
    EXPECT_EQ(Utf8(type.GetAutoInstall()->GetText()), "Next time use Auto Install after 30 second timeout.");

    type.GetChoices().Select(CSetupTypePpg::kCustom);
    // Leaving with Next stores the checkbox as 1; leaving later with it unchecked writes 0, as the
    // end of this test shows.
    type.GetAutoInstall()->SetChecked(true);
    ASSERT_TRUE(wizard.GoNext());
    EXPECT_EQ(wizard.GetCurrentIndex(), 2);
    EXPECT_FALSE(GetInstallOptions().Express);
    EXPECT_EQ(ReadRunAutoInstall(), 1u);

    wizard.GetSetupTypeCustomPage().GetChoices().Select(CSetupTypeCustomPpg::kPortable);
    ASSERT_TRUE(wizard.GoNext());
    EXPECT_TRUE(GetInstallOptions().Portable);
    EXPECT_EQ(wizard.GetCurrentIndex(), 3);
    // A portable copy starts with an empty field.
    EXPECT_EQ(Utf8(wizard.GetSelectPathPage().GetPathField()->GetPath()), "");

    // Back to Express: portable is cleared and the custom page passed; the proposed folder was
    // settled once, empty for the portable copy, so the destination page stops the express run.
    ASSERT_TRUE(wizard.GoToPage(1, true));
    type.GetChoices().Select(CSetupTypePpg::kExpress);
    type.GetAutoInstall()->SetChecked(false);
    m_tools.boxes.clear();
    ASSERT_TRUE(wizard.GoNext());
    EXPECT_FALSE(GetInstallOptions().Portable);
    EXPECT_EQ(wizard.GetCurrentIndex(), 3);
    ASSERT_EQ(m_tools.boxes.size(), 1u);
    EXPECT_EQ(Utf8(LastBox().title), "Invalid Destination Folder");
    EXPECT_FALSE(GetInstallOptions().Express);
    EXPECT_EQ(ReadRunAutoInstall(), 0u);
}

TEST_F(InstallWizardTest, CustomWithoutFeature173GoesStraightToTheDestination)
{
    // Without feature 173, Custom skips the custom setup type page, and the destination field is
    // prefilled with the proposed folder.
    m_tools.features = {176};
    CInstallWizard& wizard = Open();
    Accept();
    wizard.GetSetupTypePage().GetChoices().Select(CSetupTypePpg::kCustom);
    ASSERT_TRUE(wizard.GoNext());
    EXPECT_EQ(wizard.GetCurrentIndex(), 3);
    EXPECT_FALSE(GetInstallOptions().Portable);
    EXPECT_EQ(Utf8(wizard.GetSelectPathPage().GetPathField()->GetPath()), Utf8(m_install));
}

struct Refusal {
    const char* typed;
    const char* title;
    const char* text;
};

TEST_F(InstallWizardTest, EveryDestinationRefusalHasItsBox)
{
    CInstallWizard& wizard = Open();
    GoToDestinationPage();
    // A file named blocker makes creating blocker\Sub fail, which leads to the "Error" box.
    std::ofstream(m_temp.Path() / "blocker") << "x";
    const std::string blocked = Utf8(Folder(m_temp.Path())) + "blocker\\Sub";
    // With this older version folder known, "C:\Apps\" is refused as a place where a program is
    // already installed.
    GetInstallOptions().OtherVersionFolders.Add(BXString(u"C:\\Apps\\Cantora 22\\"));
    const std::string again = "\r\n\r\nPlease enter a new destination folder.";
    const Refusal refusals[] = {
        {"", "Invalid Destination Folder", "Cantora can not be installed to an empty folder."},
        {"C:\\", "Invalid Destination Folder", "Cantora can not be installed to the root of a drive."},
        {"C:", "Invalid Destination Folder", "Cantora can not be installed to the root of a drive."},
        {"c:\\windows\\Cantora", "Invalid Destination Folder", "Cantora can not be installed in the Windows folder."},
        {"C:\\Apps\\", "Invalid Destination Folder",
         "Cantora can not be installed where a pre-existing program is installed."},
        {"Apps", "Invalid Destination Folder", "Cantora can only be installed to a full folder path."},
        {blocked.c_str(), "Error", "Failed to create Cantora directory."},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.typed);
        wizard.GetSelectPathPage().GetPathField()->SetPath(BXString::FromUtf8(refusal.typed));
        m_tools.boxes.clear();
        EXPECT_FALSE(wizard.GoNext());
        EXPECT_EQ(wizard.GetCurrentIndex(), 3);
        ASSERT_EQ(m_tools.boxes.size(), 1u);
        EXPECT_EQ(Utf8(LastBox().title), refusal.title);
        std::string expected = refusal.text;
        // "Error" texts get no suffix. The relative path gets an example path, and every other
        // refusal asks for a new folder.
        if (std::string(refusal.title) != "Error")
            expected += std::string(refusal.typed) == "Apps"
                            ? "\r\n\r\nPlease enter a folder that starts with a drive, such as C:\\Program "
                              "Files\\Brenix\\."
                            : again;
        EXPECT_EQ(Utf8(LastBox().text), expected);
        EXPECT_EQ(LastBox().buttons, 0);
        // The field keeps what the user typed.
        EXPECT_EQ(Utf8(wizard.GetSelectPathPage().GetPathField()->GetPath()), refusal.typed);
    }

    CDestinationFacts facts;
    facts.windowsFolder = BXString(u"C:\\windows\\");
    facts.createFolder = [](const BXString&) { return true; };
    facts.freeSpace = [](const BXString&, uint64_t& bytes) {
        // (20 << 20) - 1 = 20971519 bytes, one byte short of 20 MiB, so the 20 MB requirement
        // fails while creation succeeds.
        bytes = (uint64_t(20) << 20) - 1;
        return true;
    };
    wizard.GetSelectPathPage().SetFacts(facts);
    wizard.GetSelectPathPage().GetPathField()->SetPath(BXString(u"D:\\Apps"));
    m_tools.boxes.clear();
    EXPECT_FALSE(wizard.GoNext());
    ASSERT_EQ(m_tools.boxes.size(), 1u);
    EXPECT_EQ(Utf8(LastBox().title), "Insufficient Disk Space");
    EXPECT_EQ(Utf8(LastBox().text),
              "There is not enough free space on this drive to install Cantora 23 Media Player.\r\n\r\n"
              "Cantora 23 Media Player installation requires at least 20 MB of free disk space.\r\n\r\n"
              "Please select a different drive or free more space on the selected drive.");
}

TEST_F(InstallWizardTest, AcceptedDestinationIsStoredAsAFullPathAndCreated)
{
    CInstallWizard& wizard = Open();
    GoToDestinationPage();
    // Leading spaces, a forward slash, "..", three trailing backslashes and a trailing space are
    // all normalized to one full path with a single trailing backslash.
    const BXString typed = BXString(u"  ") + Folder(m_temp.Path()) + u"Apps/../Media Player\\\\\\ ";
    wizard.GetSelectPathPage().GetPathField()->SetPath(typed);
    ASSERT_TRUE(wizard.GoNext());
    const BXString expected = Folder(m_temp.Path()) + u"Media Player\\";
    EXPECT_EQ(Utf8(GetInstallOptions().Destination), Utf8(expected));
    EXPECT_NE(::GetFileAttributesW(expected.W()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(m_tools.boxes.empty());
}

TEST_F(InstallWizardTest, EscapeAndCloseOnTheWelcomePageAsk)
{
    CInstallWizard& wizard = Open();
    // One No answer for each box: Escape and close each ask once, and the wizard stays on page 0.
    m_tools.answers = {kAnswerNo, kAnswerNo};
    SendEscape();
    SendClose();
    ASSERT_EQ(m_tools.boxes.size(), 2u);
    for (const CEngineTestTools::Box& box : m_tools.boxes) {
        EXPECT_EQ(Utf8(box.title), "Confirm Cancellation");
        EXPECT_EQ(Utf8(box.text), "Are you sure you want to cancel Cantora 23 Media Player installation?");
        EXPECT_EQ(box.buttons, 4);
    }
    EXPECT_FALSE(wizard.HasEnded());
    EXPECT_EQ(wizard.GetCurrentIndex(), 0);

    m_tools.answers = {kAnswerYes};
    SendClose();
    EXPECT_TRUE(wizard.HasEnded());
}

TEST_F(InstallWizardTest, EscapeAndCloseOnTheInstallPageAreRefused)
{
    // Only feature 173 gives 7 pages. Cancel and Back are disabled on page 4, yet Escape and close
    // still reach OnQueryCancel and are refused.
    m_tools.features = {173};
    CInstallWizard& wizard = Open();
    Accept();
    ASSERT_TRUE(wizard.GoNext()); // Express
    ASSERT_EQ(wizard.GetCurrentIndex(), 4);
    EXPECT_EQ(wizard.GetPageCount(), 7);
    EXPECT_FALSE(wizard.GetCancelButton()->IsEnabled());
    EXPECT_FALSE(wizard.GetBackButton()->IsEnabled());
    SendEscape();
    SendClose();
    ASSERT_EQ(m_tools.boxes.size(), 2u);
    for (const CEngineTestTools::Box& box : m_tools.boxes) {
        EXPECT_EQ(Utf8(box.title), "Cancel Unavailable");
        EXPECT_EQ(Utf8(box.text), "Cantora 23 Media Player installation can no longer be canceled.\r\n\r\n"
                                  "Once installation has completed, you can uninstall using Control Panel > Add or "
                                  "Remove Programs.");
    }
    EXPECT_FALSE(wizard.HasEnded());
    EXPECT_EQ(wizard.GetCurrentIndex(), 4);
}

TEST_F(InstallWizardTest, SilentRunReachesTheEndByItself)
{
    GetInstallOptions().Silent = true;
    CInstallWizard& wizard = Open();
    // A silent run goes from the prepare timer straight to the install page with the proposed
    // destination, and Express stays false.
    wizard.GetLicensePage().OnTimer(CLicensePpg::kPrepareTimer);
    ASSERT_EQ(wizard.GetCurrentIndex(), 4);
    EXPECT_EQ(Utf8(GetInstallOptions().Destination), Utf8(m_install));
    wizard.GetCopyAndInstallPage().OnTimer(CCopyAndInstallPpg::kMoveOnTimer);
    EXPECT_TRUE(wizard.HasEnded());
    EXPECT_TRUE(m_tools.boxes.empty());
    EXPECT_FALSE(GetInstallOptions().Express);
}

TEST_F(InstallWizardTest, UpgradeRunContinuesAsExpress)
{
    GetInstallOptions().Upgrade = true;
    m_tools.features = {173};
    CInstallWizard& wizard = Open();
    // An upgrade run also reaches page 4 by itself, but as express.
    wizard.GetLicensePage().OnTimer(CLicensePpg::kPrepareTimer);
    ASSERT_EQ(wizard.GetCurrentIndex(), 4);
    EXPECT_TRUE(GetInstallOptions().Express);
    wizard.GetCopyAndInstallPage().OnTimer(CCopyAndInstallPpg::kMoveOnTimer);
    EXPECT_TRUE(wizard.HasEnded());
}

TEST_F(InstallWizardTest, SilentRunWithAnUncreatableDestinationShowsThePage)
{
    std::ofstream(m_temp.Path() / "blocker") << "x";
    m_tools.keys[u"/*/Product/InstallToPath"] = (Folder(m_temp.Path()) + u"blocker\\Sub").GetString();
    GetInstallOptions().Silent = true;
    CInstallWizard& wizard = Open();
    // The destination cannot be created, so a silent run stops on the destination page and shows
    // the error box.
    wizard.GetLicensePage().OnTimer(CLicensePpg::kPrepareTimer);
    EXPECT_EQ(wizard.GetCurrentIndex(), 3);
    ASSERT_EQ(m_tools.boxes.size(), 1u);
    EXPECT_EQ(Utf8(LastBox().title), "Error");
    EXPECT_EQ(Utf8(LastBox().text), "Failed to create Cantora directory.");
    EXPECT_FALSE(GetInstallOptions().Express);
}

TEST_F(InstallWizardTest, StaleRunRequestIsRemovedWhenTheWizardOpens)
{
    // A request left by an earlier run is deleted when the window is created.
    std::ofstream(m_temp.Path() / "Finish.txt") << "BXFI0001";
    Open();
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path() / "Finish.txt"));
}

TEST_F(InstallWizardTest, NewPagesTakeTheFocus)
{
    CInstallWizard& wizard = Open();
    GoToDestinationPage();
    // Entering the destination page puts focus on the path field's edit control.
    BXWnd* focus = wizard.HostGetFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus, wizard.GetSelectPathPage().GetPathField()->GetEdit());
}

} // namespace
