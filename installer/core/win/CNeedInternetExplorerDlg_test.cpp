#include "CNeedInternetExplorerDlg.h"

#include "BXNullTools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::u16string> g_opened;
void RecordOpen(const BXString& address)
{
    g_opened.emplace_back(address.GetString());
}

std::string Utf8(const BXString& text)
{
    return std::string(text.ToUtf8().Get());
}

// listActive decides which branch ShowNeedInternetExplorer takes, and answer is what every box
// returns.
class ListTools final : public BXNullTools, public IBXDialogs {
public:
    bool listActive = true;
    int32_t answer = 1;
    std::vector<std::u16string> titles;
    std::vector<std::vector<std::u16string>> labels;
    IBXDialogs* GetDialogs() override { return this; }
    int32_t ShowMessageBox(const BXMessageBoxInfo* info) override
    {
        titles.emplace_back(info->title);
        std::vector<std::u16string> captions;
        for (int32_t i = 0; i < info->labelCount; ++i)
            captions.emplace_back(info->labels[i]);
        labels.push_back(captions);
        return answer;
    }
    bool PickFolder(void*, const BXChar*, const BXChar*, BXDllString*) override { return false; }
    bool IsAnswerListActive() override { return listActive; }
};

class NeedInternetExplorer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The opened list is a global, so it is cleared for each test.
        g_opened.clear();
        CNeedInternetExplorerDlg::SetOpener(&RecordOpen);
        BXSetTools(&tools);
    }
    void TearDown() override
    {
        BXSetTools(nullptr);
        // A null opener brings back the shell opener for code outside the tests.
        CNeedInternetExplorerDlg::SetOpener(nullptr);
    }
    ListTools tools;
};

TEST_F(NeedInternetExplorer, PopupShowsTheNoticeWithDownloadAndQuitSetup)
{
    CNeedInternetExplorerDlg dialog;
    ASSERT_TRUE(dialog.CreatePopup(nullptr));
    EXPECT_EQ(Utf8(dialog.GetText()), "Internet Explorer Warning");
    EXPECT_EQ(Utf8(dialog.GetOkButton()->GetText()), "Download");
    EXPECT_EQ(Utf8(dialog.GetCancelButton()->GetText()), "Quit Setup");
    EXPECT_EQ(Utf8(dialog.GetMessageText()->GetText()),
              "Install Wizard did not detect a new enough version of Microsoft Internet Explorer.  Setup cannot "
              "continue.");
    EXPECT_EQ(Utf8(dialog.GetAdviceText()->GetText()),
              "Click on 'Download' to download and install the latest version of Internet Explorer.  Please re-run "
              "setup after installing Internet Explorer.");
    // The texts sit beside the picture and inside the popup, above the buttons.
    const RECT advice = dialog.GetAdviceText()->GetRect();
    // A positive height and a bottom at or above the OK button's top show that Layout ran at
    // creation and stacked the texts above the buttons.
    EXPECT_GT(advice.bottom, advice.top);
    EXPECT_LE(advice.bottom, dialog.GetOkButton()->GetRect().top);

    // Cancel must not call the opener.
    dialog.OnCommand(IDCANCEL);
    EXPECT_TRUE(g_opened.empty());
}

TEST_F(NeedInternetExplorer, DownloadOpensTheVendorsPage)
{
    CNeedInternetExplorerDlg dialog;
    ASSERT_TRUE(dialog.CreatePopup(nullptr));
    dialog.OnCommand(IDOK);
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], std::u16string(kBrowserDownloadAddress));
}

TEST_F(NeedInternetExplorer, AnswerListAnswersABoxWithTheSameButtons)
{
    // listActive is true by default, so this takes the box path, and the default answer 1 opens
    // the page once.
    ShowNeedInternetExplorer();
    ASSERT_EQ(tools.titles.size(), 1u);
    EXPECT_EQ(tools.titles[0], u"Internet Explorer Warning");
    EXPECT_EQ(tools.labels[0], (std::vector<std::u16string>{u"Download", u"Quit Setup"}));
    EXPECT_EQ(g_opened.size(), 1u);

    // An answer of 2, the Quit Setup label, must leave the count at one.
    tools.answer = 2;
    ShowNeedInternetExplorer();
    EXPECT_EQ(g_opened.size(), 1u);
}

} // namespace
