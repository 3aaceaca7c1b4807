/*
 * Checks the scripted answers of the dialog service. A '|'-separated answer list is consumed one
 * entry per dialog. Each entry may be a button name in any case with spaces around it, or a
 * number. An unreadable entry, or a used-up list, falls back to the box's default answer. Every
 * box shown writes exactly one log line, with its line breaks escaped.
 */
#include "BXToolsDialogs.h"

#include "BXScopedTempFolder.h"
#include "BXToolsLog.h"

#include <gtest/gtest.h>

namespace {

// Fills owner, title, text, buttons, icon 0, default answer, Escape answer (set to the default
// too), and no custom labels.
BXMessageBoxInfo Box(const BXChar* title, const BXChar* text, int32_t buttons, int32_t defaultAnswer)
{
    return BXMessageBoxInfo{nullptr, title, text, buttons, 0, defaultAnswer, defaultAnswer, nullptr, 0};
}

} // namespace

TEST(BXToolsDialogs, AnswerListAnswersInOrderThenDefaultsAndLogsEveryBox)
{
    BXScopedTempFolder temp;
    BXToolsLog log(BXString(BXFromWide((temp.Path() / "run.log").wstring().c_str())));
    BXToolsDialogs dialogs(&log, true, u"No| yes |7|nonsense");

    // Buttons 4 is MB_YESNO and 6 is IDYES, so the list "No", " yes ", "7", "nonsense" gives 7, 6,
    // 7 and then the default 6.
    const BXMessageBoxInfo question = Box(u"Question", u"Go on?\r\n\r\nReally.", 4, 6);
    EXPECT_EQ(dialogs.ShowMessageBox(&question), 7);
    EXPECT_EQ(dialogs.ShowMessageBox(&question), 6);
    EXPECT_EQ(dialogs.ShowMessageBox(&question), 7);
    EXPECT_EQ(dialogs.ShowMessageBox(&question), 6); // unreadable answer: the default
    const BXMessageBoxInfo info = Box(u"Information", u"Done.", 0, 1);
    EXPECT_EQ(dialogs.ShowMessageBox(&info), 1); // list used up: the default

    log.Flush();
    const std::string text = temp.ReadFile("run.log");
    EXPECT_NE(text.find("Message box \"Question\": \"Go on?\\r\\n\\r\\nReally.\" -> No (7, answer list)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Message box \"Information\": \"Done.\" -> OK (1, default, answer list used up)"),
              std::string::npos)
        << text;
    // One line per box.
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    // Five boxes were shown, so the log has five lines; the escaped "\r\n" in the first text adds
    // none.
    EXPECT_EQ(lines, 5u);
}

TEST(BXToolsDialogs, FolderPickerTakesTheNextEntry)
{
    // The entries are a folder, "Cancel" and an empty entry; after those three the list is used
    // up.
    BXToolsDialogs dialogs(nullptr, true, u"D:\\Target|Cancel|");
    BXString folder(u"before");
    BXDllStringRef out(folder);
    EXPECT_TRUE(dialogs.PickFolder(nullptr, u"Choose", u"C:\\", &out));
    EXPECT_EQ(folder, BXString(u"D:\\Target"));
    // Neither "Cancel", the empty entry nor the used-up list counts as a pick, and none of them
    // touches the output string.
    EXPECT_FALSE(dialogs.PickFolder(nullptr, u"Choose", u"C:\\", &out));
    EXPECT_FALSE(dialogs.PickFolder(nullptr, u"Choose", u"C:\\", &out));
    EXPECT_FALSE(dialogs.PickFolder(nullptr, u"Choose", u"C:\\", &out));
    EXPECT_EQ(folder, BXString(u"D:\\Target"));
}

TEST(BXToolsDialogs, AnswerNames)
{
    // Names match in any case and give the IDCANCEL and IDRETRY codes; digits are taken as the
    // code itself; a negative number or an empty text gives 0.
    EXPECT_EQ(BXToolsDialogs::ParseAnswer(u"cancel"), 2);
    EXPECT_EQ(BXToolsDialogs::ParseAnswer(u"Retry"), 4);
    EXPECT_EQ(BXToolsDialogs::ParseAnswer(u"11"), 11);
    EXPECT_EQ(BXToolsDialogs::ParseAnswer(u"-3"), 0);
    EXPECT_EQ(BXToolsDialogs::ParseAnswer(u""), 0);
}
