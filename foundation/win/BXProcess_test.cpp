/*
 * Runs BXProcess against a helper executable and against a missing one. A successful start must
 * flush the log before the child runs, pass the arguments and working folder, and report the exit
 * code. A failed start must keep the Win32 code and log it together with the path.
 */
#include "BXProcess.h"

#include "BXLog.h"
#include "BXTestTools.h"
#include "BXScopedTempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

BXString ChildPath()
{
    // The helper is looked for in the same folder as the running test executable.
    wchar_t module[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, module, MAX_PATH);
    BXString folder(BXFromWide(module));
    folder.StripFileName();
    return folder + u"bx_test_child.exe";
}

TEST(BXProcess, StartsTheProgramWithItsArgumentsAfterFlushingTheLog)
{
    BXTestTools log;
    BXScopedTempFolder temp;
    const BXString record(BXFromWide((temp.Path() / "record.txt").wstring().c_str()));
    const BXString folder(BXFromWide(temp.Path().wstring().c_str()));

    BXProcess child;
    // The record path is quoted since the temp folder may contain spaces; the test then expects
    // the child to write its command line and cwd there.
    ASSERT_TRUE(child.Start(ChildPath(), u"--record=\"" + record + u"\" --exit=7", folder)) << child.Error();
    EXPECT_TRUE(child.IsStarted());
    EXPECT_NE(child.Id(), 0u);
    EXPECT_NE(child.Thread(), nullptr);
    EXPECT_EQ(log.FlushedLines(), log.Lines().size()); // the start line was flushed before the program ran
    EXPECT_TRUE(log.Has(int32_t(BXLogId::ProcessStart)));
    EXPECT_FALSE(log.Has(int32_t(BXLogId::ProcessStartFailed)));

    DWORD exitCode = 0;
    ASSERT_TRUE(child.Wait(30000, &exitCode));
    EXPECT_EQ(exitCode, 7u);
    std::ifstream in(temp.Path() / "record.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("--exit=7"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("cwd="), std::string::npos) << text.str();
}

TEST(BXProcess, AMissingProgramFailsWithItsCodeAndLogsIt)
{
    BXTestTools log;
    BXScopedTempFolder temp;
    const BXString missing(BXFromWide((temp.Path() / "missing.exe").wstring().c_str()));

    BXProcess process;
    EXPECT_FALSE(process.Start(missing, u"/x"));
    EXPECT_EQ(process.Error(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(process.IsStarted());
    // Nothing was started, so even a wait with a zero timeout reports false.
    EXPECT_FALSE(process.Wait(0));
    bool logged = false;
    for (const BXTestTools::Line& line : log.Lines())
        if (line.id == int32_t(BXLogId::ProcessStartFailed)) {
            logged = true;
            EXPECT_NE(line.text.find(missing.GetString()), std::u16string::npos);
            // ERROR_FILE_NOT_FOUND is 2, hence this error text.
            EXPECT_NE(line.text.find(u"error: 2"), std::u16string::npos);
        }
    EXPECT_TRUE(logged);
}

} // namespace
