/*
 * Drives real message boxes on the test thread. A 20 ms thread timer fires inside the box's modal
 * loop, finds the thread's visible dialog window and runs the test's action once: reading captions
 * and styles, pressing a button or posting Escape. The last test feeds the dialog service an
 * answer list instead, and checks how answers that name custom labels are resolved and logged.
 */
#include "BXToolsDialogs.h"
#include "BXToolsLog.h"
#include "BXToolsMessageBox.h"

#include "BXScopedTempFolder.h"
#include "BXWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// What the box looked like when the timer found it, and what the timer then did to it.
struct Seen {
    // The captions of the first and second buttons.
    std::wstring first;
    std::wstring second;
    int defaultId = 0;
    HWND owner = nullptr;
};
Seen g_seen;
std::function<void(HWND)> g_act;

BOOL CALLBACK FindBox(HWND window, LPARAM found)
{
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    // "#32770" is the system dialog class that message boxes use.
    if (std::wstring(name) != L"#32770" || !::IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // Returning FALSE stops the enumeration at the first match.
    return FALSE;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD)
{
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindBox, reinterpret_cast<LPARAM>(&box));
    if (box == nullptr)
        return; // not up yet: the next tick looks again
    ::KillTimer(nullptr, id);
    g_act(box);
}

std::wstring ButtonText(HWND box, int id)
{
    wchar_t text[64] = {};
    ::GetDlgItemTextW(box, id, text, 64);
    return text;
}

int32_t ShowWhile(const BXMessageBoxInfo& info, std::function<void(HWND)> act)
{
    g_seen = Seen();
    g_act = std::move(act);
    // A timer with no window is dispatched by whatever message loop runs on this thread, here the
    // box's modal loop.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, &OnTimer);
    const int32_t answer = BXShowSystemMessageBox(info);
    ::KillTimer(nullptr, timer);
    return answer;
}

TEST(BXToolsMessageBox, CustomLabelsAndDefaultButton)
{
    const BXChar* labels[] = {u"Restart", u"Later"};
    const BXMessageBoxInfo info{
        nullptr, u"Confirm Restart", u"Restart now?", MB_OKCANCEL, 0, IDCANCEL, IDCANCEL, labels, 2};
    const int32_t answer = ShowWhile(info, [](HWND box) {
        g_seen.first = ButtonText(box, IDOK);
        g_seen.second = ButtonText(box, IDCANCEL);
        for (int id : {IDOK, IDCANCEL}) {
            // Records which button carries the default push-button style; IDCANCEL is expected
            // because defaultAnswer is IDCANCEL.
            if ((::GetWindowLongW(::GetDlgItem(box, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
                g_seen.defaultId = id;
        }
        ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(g_seen.first, L"Restart");
    EXPECT_EQ(g_seen.second, L"Later");
    EXPECT_EQ(g_seen.defaultId, IDCANCEL);
}

TEST(BXToolsMessageBox, EscapeGivesTheEscapeAnswerOnAYesNoBox)
{
    const BXMessageBoxInfo info{nullptr, u"Question", u"Go on?", MB_YESNO, 0, IDYES, IDNO, nullptr, 0};
    const int32_t answer = ShowWhile(info, [](HWND box) {
        // The dialog manager turns Escape into IDCANCEL with no control, which BoxProc maps to
        // escapeAnswer (IDNO), not to IDYES.
        HWND focus = ::GetFocus();
        ::PostMessageW(focus != nullptr ? focus : box, WM_KEYDOWN, VK_ESCAPE, 1);
    });
    EXPECT_EQ(answer, IDNO);
}

TEST(BXToolsMessageBox, BoxIsOwnedByTheGivenWindow)
{
    // A hidden popup serves as the owner; the box should not be task-modal here.
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    const BXMessageBoxInfo info{owner, u"Information", u"Done.", MB_OK, 0, IDOK, IDOK, nullptr, 0};
    const int32_t answer = ShowWhile(info, [](HWND box) {
        g_seen.owner = ::GetWindow(box, GW_OWNER);
        ::SendMessageW(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(g_seen.owner, owner);
    ::DestroyWindow(owner);
}

TEST(BXToolsMessageBox, AnswerListNamesAButtonByItsLabel)
{
    BXScopedTempFolder temp;
    BXToolsLog log(BXString(BXFromWide((temp.Path() / "run.log").wstring().c_str())));
    // "restart" matches the custom label "Restart" in any case and gives IDOK. "Later" gives
    // IDCANCEL through its label. "Cancel" gives IDCANCEL as a button name.
    BXToolsDialogs dialogs(&log, true, u"restart|Later|Cancel");
    const BXChar* labels[] = {u"Restart", u"Later"};
    const BXMessageBoxInfo info{
        nullptr, u"Confirm Restart", u"Restart now?", MB_OKCANCEL, 0, IDCANCEL, IDCANCEL, labels, 2};
    EXPECT_EQ(dialogs.ShowMessageBox(&info), IDOK);
    EXPECT_EQ(dialogs.ShowMessageBox(&info), IDCANCEL);
    EXPECT_EQ(dialogs.ShowMessageBox(&info), IDCANCEL);
    log.Flush();
    const std::string text = temp.ReadFile("run.log");
    // The log names the answer by its custom label; 1 is IDOK.
    EXPECT_NE(text.find("Message box \"Confirm Restart\": \"Restart now?\" -> Restart (1, answer list)"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("-> Later (2, answer list)"), std::string::npos) << text;
}

} // namespace
