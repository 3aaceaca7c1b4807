/*
 * Runs CCACommandLine::Execute against the product program found in platform\product beside the
 * test folder, with BXTestTools supplying the product names, program file and window class. The
 * tests expect that program to record each line it receives in the file named by
 * BX_PRODUCT_JOURNAL. For a start, the entry is its file name and a tab before the arguments; for
 * a posted line, it is its name, " post" and a tab. Reading the journal shows which way a line
 * went.
 */
#include "CCACommandLine.h"

#include "BXTestTools.h"
#include "BXProcessPaths.h"
#include "BXScopedTempFolder.h"
#include "BXWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() : m_oldProgramPath(GetProcessPaths().GetProgramPath())
    {
        // Product information for the stand-in Cantora.exe, which the build
        // places in platform\product beside this test's folder.
        m_log.m_names = {
            {1, u"Cantora 23 Media Suite"}, {0, u"Cantora"}, {2, u"Cantora"}, {3, u"Cantora"}, {5, u"Cantora"}};
        m_log.m_items[IBXSettings::kProgramFile] = u"Cantora.exe";
        m_log.m_productWindowClass = u"VTFrame";
        wchar_t module[MAX_PATH + 1] = {};
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        BXString folder(BXFromWide(module));
        folder.StripFileName();
        folder += u"..\\platform\\product\\";
        GetProcessPaths().SetProgramPath(folder, false, false);
        m_journal = m_temp.Path() / "journal.txt";
        ::SetEnvironmentVariableW(L"BX_PRODUCT_JOURNAL", m_journal.wstring().c_str());
    }
    // Closes any product a test started, so the next test begins with no product window, as the
    // first test asserts.
    ~CommandLineTest() override
    {
        CloseProduct();
        ::SetEnvironmentVariableW(L"BX_PRODUCT_JOURNAL", nullptr);
        GetProcessPaths().SetProgramPath(m_oldProgramPath, false, false);
    }
    static void CloseProduct()
    {
        // Up to 250 tries 20 ms apart, about five seconds.
        for (int i = 0; i < 250; ++i) {
            HWND window = ::FindWindowW(L"VTFrame", nullptr);
            if (window == nullptr)
                return;
            ::PostMessageW(window, WM_CLOSE, 0, 0);
            ::Sleep(20);
        }
    }
    // Waits until the journal holds the line (the receiver runs in another process).
    bool JournalHas(const std::string& line)
    {
        // Rereads the whole file on each try, since the other process may still be appending to
        // it.
        for (int i = 0; i < 250; ++i) {
            std::ifstream file(m_journal, std::ios::binary);
            std::stringstream text;
            text << file.rdbuf();
            // Matching with "\r\n" means the expected text must end a line: the program name and a
            // tab alone match only a start with empty arguments.
            if (text.str().find(line + "\r\n") != std::string::npos)
                return true;
            ::Sleep(20);
        }
        return false;
    }

    BXTestTools m_log;
    BXString m_oldProgramPath;
    BXScopedTempFolder m_temp;
    std::filesystem::path m_journal;
};

} // namespace

TEST_F(CommandLineTest, PlayIsRewrittenWhenTheProductIsNotRunningAndGoesAsArguments)
{
    ASSERT_EQ(::FindWindowW(L"VTFrame", nullptr), nullptr);
    EXPECT_TRUE(CCACommandLine::Execute(u"/Play C:\\Music\\one.mp3"));
    EXPECT_TRUE(JournalHas("Cantora.exe\t/PlayReplace C:\\Music\\one.mp3"));
    EXPECT_NE(::FindWindowW(L"VTFrame", nullptr), nullptr);
    const auto texts = m_log.TextsOf(u"CCACommandLine::Execute");
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"Coravel not running"), texts.end());
    // A line given as arguments makes Execute return before posting, so no Posting trace is
    // written.
    EXPECT_EQ(std::find(texts.begin(), texts.end(), u"Posting: /PlayReplace C:\\Music\\one.mp3"), texts.end());
}

TEST_F(CommandLineTest, ARunningProductReceivesTheLineThroughItsChannel)
{
    // This call starts the product, so the later calls find its window and post every line
    // unchanged, whatever its length.
    ASSERT_TRUE(CCACommandLine::Execute(u"/Start"));
    ASSERT_TRUE(JournalHas("Cantora.exe\t/Start"));
    BXString longLine(u"/Add ");
    for (int32_t i = 0; i < 300; ++i)
        longLine += u'z';
    EXPECT_TRUE(CCACommandLine::Execute(u"/Play C:\\two.mp3"));
    EXPECT_TRUE(CCACommandLine::Execute(longLine));
    // Running: no rewrite, and the long line arrives whole through a file.
    EXPECT_TRUE(JournalHas("Cantora.exe post\t/Play C:\\two.mp3"));
    EXPECT_TRUE(JournalHas("Cantora.exe post\t" + std::string(longLine.ToUtf8().Get())));
}

TEST_F(CommandLineTest, ALongOrTreePathLineStartsTheProductBareAndIsPosted)
{
    // TREEPATH= keeps the line out of the arguments: the program starts bare, then receives the
    // line by post.
    EXPECT_TRUE(CCACommandLine::Execute(u"/Open TREEPATH=Library\\Albums"));
    EXPECT_TRUE(JournalHas("Cantora.exe\t"));
    EXPECT_TRUE(JournalHas("Cantora.exe post\t/Open TREEPATH=Library\\Albums"));
}

TEST(CCACommandLine, FailsWithoutTheProductInformationService)
{
    BXTestTools log; // a component with a log but no settings
    // Execute fails before taking the lock or starting anything.
    log.m_offerSettings = false;
    EXPECT_FALSE(CCACommandLine::Execute(u"/Play x"));
}
