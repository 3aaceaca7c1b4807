/*
 * Tests the log message table and BXLog: a recorded entry carries the table's number, level,
 * source and formatted text. Logging without a tools service does nothing, and lookup by id finds
 * every table entry.
 */
#include "BXLog.h"

#include "BXTestTools.h"

#include <gtest/gtest.h>

TEST(BXLogTest, WritesTheTableWordingWithItsNumberLevelAndSource)
{
    BXTestTools recorder;
    // The path and the code fill the table text for LoadLibraryFailed, as the expected text below
    // shows.
    BXLog(BXLogId::LoadLibraryFailed, BXString(u"C:\\x.dll"), 126);
    const auto lines = recorder.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].id, 1010);
    EXPECT_EQ(lines[0].level, IBXLog::kError);
    EXPECT_EQ(lines[0].source, u"BXLoadLibrary");
    EXPECT_EQ(lines[0].text, u"Loading C:\\x.dll failed, error: 126");
}

TEST(BXLogTest, WithoutALogServiceNothingHappens)
{
    // Clearing the tools leaves no log service, so BXLog and BXLogFlush must return quietly; the
    // table lookups after it still work without the service.
    BXSetTools(nullptr);
    BXLog(BXLogId::LoadLibraryFailed, BXString(u"x"), 1);
    BXLogFlush();
    EXPECT_EQ(BXFindLogMessage(BXLogId(-5)), nullptr);
    ASSERT_NE(BXFindLogMessage(BXLogId::TraceStart), nullptr);
    EXPECT_STREQ(reinterpret_cast<const wchar_t*>(BXFindLogMessage(BXLogId::TraceStart)->name), L"TraceStart");
}

TEST(BXLogTest, EveryEntryIsFoundByItsNumberAndNothingBetween)
{
    struct Entry {
        BXLogId id;
        const BXChar* name;
    };
    // The X-macro expands each BX_LOG_MESSAGES entry to its id and stringised name, so every entry
    // in the table is checked without listing it here.
    const Entry entries[] = {
#define BX_LOG_TEST_ENTRY(name, number, level, source, text) {BXLogId::name, u## #name},
        BX_LOG_MESSAGES(BX_LOG_TEST_ENTRY)
#undef BX_LOG_TEST_ENTRY
    };
    for (const Entry& entry : entries) {
        const BXLogMessage* found = BXFindLogMessage(entry.id);
        ASSERT_NE(found, nullptr) << int(entry.id);
        EXPECT_EQ(BXString(found->name), BXString(entry.name));
    }
    // Ids that match no entry, zero and one far past TraceStart, yield null.
    EXPECT_EQ(BXFindLogMessage(BXLogId(0)), nullptr);
    EXPECT_EQ(BXFindLogMessage(BXLogId(int(BXLogId::TraceStart) + 100000)), nullptr);
}
