/*
 * Tests the wizard popup against a test skin and a fake clock, recording page hook calls in a
 * shared log. TestPage exposes a flag for each hook's answer and can delete the wizard or run code
 * from inside OnNext; FinishCounter counts finishes and records each OnQueryCancel call. The
 * fixture installs the clock for each test and, in TearDown, destroys the wizard, then the pages,
 * then removes the clock. Tests drive navigation through direct calls, the click handlers, real
 * mouse and key messages and the private window messages.
 */
#include "BXTestSkin.h"
#include "BXOkCancelPopupWnd.h"
#include "BXStatic.h"
#include "BXWizardPopupWnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fake time in milliseconds read by BXTimer through TestClock; tests advance it to cross or stay
// within the 300 ms debounce, and SetUp resets it.
uint64_t g_now = 100000;
uint64_t TestClock()
{
    return g_now;
}

std::string Utf8(const BXString& text)
{
    return std::string(text.ToUtf8().Get());
}

// Page whose hooks append "name.Hook" to the shared log and return the public flags, so a test can
// both steer and observe navigation.
class TestPage : public BXWizardPageWnd {
public:
    TestPage(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}

    bool show = true;
    bool allowNext = true;
    bool allowBack = true;
    bool removeAfterLeaving = false;
    bool nextEnabled = true;
    bool cancelEnabled = true;
    // When set, OnNext deletes this wizard once and clears the pointer, after duringNext has run.
    BXWizardPopupWnd* deleteOnNext = nullptr;
    std::function<void()> duringNext;

    void OnCreate() override { Log("OnCreate"); }
    bool ShouldShowPage() override
    {
        Log("ShouldShowPage");
        return show;
    }
    bool OnPageLeft() override
    {
        Log("OnPageLeft");
        return true;
    }
    bool OnBack() override
    {
        Log("OnBack");
        return allowBack;
    }
    bool OnNext() override
    {
        Log("OnNext");
        if (duringNext)
            duringNext();
        if (deleteOnNext != nullptr) {
            BXWizardPopupWnd* wizard = deleteOnNext;
            deleteOnNext = nullptr;
            delete wizard;
        }
        return allowNext;
    }
    void OnWizardCancel() override { Log("OnWizardCancel"); }
    BXString GetCaption() override { return BXString::FromUtf8(("Caption " + m_name).c_str()); }
    BXString GetHeading() override { return BXString::FromUtf8(("Heading " + m_name).c_str()); }
    BXString GetDescription() override { return BXString::FromUtf8(description.c_str()); }
    bool IsNextEnabled() override { return nextEnabled; }
    bool IsCancelEnabled() override { return cancelEnabled; }
    bool RemoveAfterLeaving() override { return removeAfterLeaving; }

    std::string description;

private:
    void Log(const char* what) { m_log.push_back(m_name + "." + what); }

    std::string m_name;
    std::vector<std::string>& m_log;
};

// Wizard that counts OnFinish calls; with endOnFinish false it skips the base finish, so the
// wizard keeps running.
class FinishCounter : public BXWizardPopupWnd {
public:
    int finishes = 0;
    bool endOnFinish = true;
    bool refuseCancel = false;
    std::vector<bool> cancelQueries; // the cancelEnabled of each query
    bool OnQueryCancel(bool cancelEnabled) override
    {
        cancelQueries.push_back(cancelEnabled);
        // A refused query returns false without consulting the base, which returns cancelEnabled.
        return !refuseCancel && BXWizardPopupWnd::OnQueryCancel(cancelEnabled);
    }
    void OnFinish() override
    {
        ++finishes;
        if (endOnFinish)
            BXWizardPopupWnd::OnFinish();
    }
};

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 100000;
        BXTimer::SetClock(&TestClock);
        skin.images[u"Frame|Button"] = &buttonImage;
    }
    void TearDown() override
    {
        // The wizard goes before the pages: it was given them unowned and only detaches them, so
        // they must still exist then.
        wizard.reset();
        pages.clear();
        BXTimer::SetClock(nullptr);
    }
    TestPage& AddPage(const char* name)
    {
        // The fixture owns the pages and adds them to the wizard unowned.
        pages.push_back(std::make_unique<TestPage>(name, log));
        wizard->AddPage(pages.back().get());
        return *pages.back();
    }
    void Create() { ASSERT_TRUE(wizard->CreatePopup(nullptr)); }
    // Clicks through the wizard window's mouse messages, at the control's centre.
    void ClickAt(BXWnd* control)
    {
        const RECT r = control->GetRect();
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // Messages go to the host window, not the button, so the click passes through the wizard's
        // own hit testing and click event.
        HWND window = control->GetHostHwnd();
        ::SendMessageW(window, WM_MOUSEMOVE, 0, at);
        ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(window, WM_LBUTTONUP, 0, at);
    }

    BXTestSkin skin;
    BXTestImage buttonImage{80, 25, 4};
    std::vector<std::string> log;
    std::unique_ptr<FinishCounter> wizard = std::make_unique<FinishCounter>();
    std::vector<std::unique_ptr<TestPage>> pages;
};

// With one page, Back is hidden and the page's Next text reads "Finish".
TEST_F(WizardTest, OnePageShowsNoBackButtonAndFinishOnNext)
{
    AddPage("a");
    Create();
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
    EXPECT_FALSE(wizard->GetButtonRow()->IsButtonVisible(wizard->GetBackButton()));
    EXPECT_FALSE(wizard->GetBackButton()->IsVisible());
    EXPECT_EQ(Utf8(wizard->GetNextButton()->GetText()), "Finish");
    EXPECT_EQ(Utf8(wizard->GetCancelButton()->GetText()), "Cancel");
}

// Three pages; each step checks button texts and states, header markup and caption against the
// current page.
TEST_F(WizardTest, ButtonsCaptionAndHeaderFollowTheCurrentPage)
{
    AddPage("a").description = "first";
    AddPage("b");
    TestPage& c = AddPage("c");
    c.nextEnabled = false;
    Create();

    struct Expect {
        int index;
        const char* next;
        bool backEnabled;
        bool nextEnabled;
        const char* header;
    };
    const Expect expected[] = {
        {0, "Next >", false, true, "<b>Heading a</b>\r\n\tfirst"},
        {1, "Next >", true, true, "<b>Heading b</b>"},
        {2, "Finish", true, false, "<b>Heading c</b>"},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.index);
        // Row 0 is the state straight after Create; later rows step there with GoNext.
        if (e.index > 0) {
            ASSERT_TRUE(wizard->GoNext());
        }
        EXPECT_EQ(wizard->GetCurrentIndex(), e.index);
        // With three pages Back is visible on every row, though disabled on the first.
        EXPECT_TRUE(wizard->GetBackButton()->IsVisible());
        EXPECT_EQ(Utf8(wizard->GetBackButton()->GetText()), "< Back");
        EXPECT_EQ(wizard->GetBackButton()->IsEnabled(), e.backEnabled);
        EXPECT_EQ(Utf8(wizard->GetNextButton()->GetText()), e.next);
        EXPECT_EQ(wizard->GetNextButton()->IsEnabled(), e.nextEnabled);
        EXPECT_EQ(Utf8(wizard->GetHeader()->GetText()), e.header);
        EXPECT_EQ(Utf8(wizard->GetText()), "Caption " + std::string(1, char('a' + e.index)));
        // Only the current page is in view.
        for (size_t i = 0; i < pages.size(); ++i)
            EXPECT_EQ(pages[i]->IsVisible() && wizard->HasChild(pages[i].get()), int(i) == e.index) << i;
    }
    // Next is disabled on the last page: GoNext does nothing.
    EXPECT_FALSE(wizard->GoNext());
    EXPECT_EQ(wizard->GetCurrentIndex(), 2);
    EXPECT_EQ(wizard->GetEndResult(), -1);
}

// b declines to show. Forward, a is left and b created and asked before c is shown; backward from
// c, b is asked again and passed over, and a is shown without being created again.
TEST_F(WizardTest, HooksRunInNavigationOrderAndPagesAreCreatedOnce)
{
    AddPage("a");
    AddPage("b").show = false;
    AddPage("c");
    Create();
    ASSERT_TRUE(wizard->GoNext());
    ASSERT_TRUE(wizard->GoBack());
    const std::vector<std::string> expected = {
        "a.OnCreate", "a.ShouldShowPage", // start
        "a.OnNext",   "a.OnPageLeft",     "b.OnCreate",       "b.ShouldShowPage",
        "c.OnCreate", "c.ShouldShowPage",                                         // forward
        "c.OnBack",   "c.OnPageLeft",     "b.ShouldShowPage", "a.ShouldShowPage", // backward, b passed over again
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
}

// Create starts the page timer: 299 ms is still within the debounce, 300 ms is not. The move to b
// restarts it, so clicks 150 ms later are dropped for both buttons, and Back at 300 ms goes
// through.
TEST_F(WizardTest, SecondNextWithin300MsOfAPageChangeIsIgnored)
{
    AddPage("a");
    AddPage("b");
    AddPage("c");
    Create();
    g_now += 299;
    wizard->OnNextClicked();
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
    g_now += 1;
    wizard->OnNextClicked();
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    g_now += 150; // a double click's second press
    wizard->OnNextClicked();
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    wizard->OnBackClicked();
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    g_now += 150;
    wizard->OnBackClicked();
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
}

// Neither later page shows, so Next runs off the end; the base finish ends with result 1 and
// destroys the window.
TEST_F(WizardTest, NextFinishesWithResult1WhenNoLaterPageWantsToShow)
{
    AddPage("a");
    AddPage("b").show = false;
    AddPage("c").show = false;
    Create();
    EXPECT_TRUE(wizard->GoNext());
    EXPECT_EQ(wizard->finishes, 1);
    EXPECT_EQ(wizard->GetEndResult(), 1);
    EXPECT_EQ(wizard->GetSafeHwnd(), nullptr);
}

// Page a declines, so the wizard opens on b; going back passes a, runs off the start and also
// finishes with result 1.
TEST_F(WizardTest, HiddenFirstPageIsPassedOverBothWaysAndBackFinishes)
{
    AddPage("a").show = false;
    AddPage("b");
    Create();
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    EXPECT_TRUE(wizard->GetBackButton()->IsEnabled());
    EXPECT_TRUE(wizard->GoBack());
    EXPECT_EQ(wizard->finishes, 1);
    EXPECT_EQ(wizard->GetEndResult(), 1);
}

// a vetoes Next: it stays visible and a child and Next stays enabled; time moves past the debounce
// before each click.
TEST_F(WizardTest, RefusedNextKeepsThePageAndNextStillWorks)
{
    TestPage& a = AddPage("a");
    AddPage("b");
    Create();
    a.allowNext = false;
    g_now += 1000;
    wizard->OnNextClicked();
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
    EXPECT_TRUE(a.IsVisible());
    EXPECT_TRUE(wizard->HasChild(&a));
    EXPECT_TRUE(wizard->GetNextButton()->IsEnabled());
    a.allowNext = true;
    g_now += 1000;
    wizard->OnNextClicked();
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
}

TEST_F(WizardTest, FinishThatDoesNotEndRestoresThePageInView)
{
    TestPage& a = AddPage("a");
    Create();
    wizard->endOnFinish = false;
    EXPECT_FALSE(wizard->GoNext());
    EXPECT_EQ(wizard->finishes, 1);
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
    EXPECT_EQ(wizard->GetEndResult(), -1);
    EXPECT_TRUE(a.IsVisible());
    EXPECT_TRUE(wizard->HasChild(&a));
    EXPECT_NE(wizard->GetSafeHwnd(), nullptr);
}

// Leaving a removes it, so b becomes index 0 and Back is disabled; leaving b too leaves c alone,
// with Back hidden and Next reading "Finish".
TEST_F(WizardTest, PageLeftForGoodIsTakenOutOfTheList)
{
    TestPage& a = AddPage("a");
    TestPage& b = AddPage("b");
    TestPage& c = AddPage("c");
    Create();
    a.removeAfterLeaving = true;
    ASSERT_TRUE(wizard->GoNext());
    EXPECT_EQ(wizard->GetPageCount(), 2);
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
    EXPECT_EQ(wizard->GetPage(-1), &b);
    EXPECT_FALSE(wizard->GetBackButton()->IsEnabled()); // b is now first
    b.removeAfterLeaving = true;
    ASSERT_TRUE(wizard->GoNext());
    EXPECT_EQ(wizard->GetPage(-1), &c);
    EXPECT_EQ(Utf8(wizard->GetNextButton()->GetText()), "Finish");
    EXPECT_FALSE(wizard->GetButtonRow()->IsButtonVisible(wizard->GetBackButton()));
}

// a's OnNext deletes the wizard; GoNext returns false, the watch empties, and a was detached by
// the wizard's destructor.
TEST_F(WizardTest, WizardDeletedInsideAPageHookStopsNavigationQuietly)
{
    TestPage& a = AddPage("a");
    AddPage("b");
    Create();
    BXWndPtr watch(wizard.get());
    a.deleteOnNext = wizard.release();
    EXPECT_FALSE(watch.Get()->IsKindOf("BXNothing"));
    EXPECT_FALSE(static_cast<BXWizardPopupWnd*>(watch.Get())->GoNext());
    EXPECT_EQ(watch.Get(), nullptr);
    EXPECT_FALSE(a.IsCreated()); // detached from the gone wizard
}

// The same deletion from inside a real click: the message must return without touching the deleted
// wizard, and OnNext is the last hook logged.
TEST_F(WizardTest, WizardDeletedFromAClickedButtonSurvivesTheWindowProcedure)
{
    TestPage& a = AddPage("a");
    AddPage("b");
    Create();
    BXWndPtr watch(wizard.get());
    BXButton* next = wizard->GetNextButton();
    g_now += 1000;
    a.deleteOnNext = wizard.release();
    ClickAt(next);
    EXPECT_EQ(watch.Get(), nullptr);
    EXPECT_EQ(log.back(), "a.OnNext");
}

// A real click changes the page; a press on Back released 20 pixels outside it is no click; a
// click on Cancel ends with result 2.
TEST_F(WizardTest, MouseClickOnNextGoesThroughTheClickEvent)
{
    AddPage("a");
    AddPage("b");
    Create();
    g_now += 1000;
    ClickAt(wizard->GetNextButton());
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    // A press that ends outside the button is no click.
    g_now += 1000;
    const RECT back = wizard->GetBackButton()->GetRect();
    HWND window = wizard->GetSafeHwnd();
    ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(back.left + 2, back.top + 2));
    ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(back.left - 20, back.top - 20));
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    ClickAt(wizard->GetCancelButton());
    EXPECT_EQ(wizard->GetEndResult(), 2);
}

// The Cancel click tells the page OnWizardCancel then OnPageLeft, and the wizard ends with result
// 2 and no window.
TEST_F(WizardTest, CancelTellsTheCurrentPageThenEndsWithResult2)
{
    AddPage("a");
    AddPage("b");
    Create();
    log.clear();
    wizard->OnCancelClicked();
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnWizardCancel", "a.OnPageLeft"}));
    EXPECT_EQ(wizard->GetEndResult(), 2);
    EXPECT_EQ(wizard->GetSafeHwnd(), nullptr);
}

// The private messages navigate; BXWM_ENDMODAL posted before DoModal makes the modal loop return
// its wParam of 7 and destroy the window.
TEST_F(WizardTest, PrivateMessagesMoveAndEndTheModalLoop)
{
    AddPage("a");
    AddPage("b");
    Create();
    HWND window = wizard->GetSafeHwnd();
    ::SendMessageW(window, BXWM_WIZARDNEXT, 0, 0);
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    ::SendMessageW(window, BXWM_WIZARDBACK, 0, 0);
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
    ::PostMessageW(window, BXWM_ENDMODAL, 7, 0);
    EXPECT_EQ(wizard->DoModal(nullptr), 7);
    EXPECT_FALSE(::IsWindow(window));
}

// On b, with Back enabled, Tab goes from Next to Cancel, then on to Back.
TEST_F(WizardTest, TabMovesTheFocusAlongTheButtonsInTheirOrder)
{
    AddPage("a");
    AddPage("b");
    Create();
    ASSERT_TRUE(wizard->GoNext()); // Back enabled
    EXPECT_EQ(wizard->HostGetFocus(), wizard->GetNextButton());
    HWND window = wizard->GetSafeHwnd();
    ::SendMessageW(window, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(wizard->HostGetFocus(), wizard->GetCancelButton());
    ::SendMessageW(window, WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(wizard->HostGetFocus(), wizard->GetBackButton());
    // Enter on the focused Back button clicks it.
    g_now += 1000;
    ::SendMessageW(window, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(wizard->GetCurrentIndex(), 0);
    // Escape cancels.
    ::SendMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(wizard->GetEndResult(), 2);
}

// Each case builds a new wizard as a child of an OK/Cancel popup: finishing ends the parent with
// 1, cancelling with 2, while the wizard's own result stays -1.
TEST_F(WizardTest, EmbeddedWizardEndsThroughItsOkCancelParent)
{
    struct Case {
        bool finish;
        int32_t result;
    };
    for (const Case c : {Case{true, 1}, Case{false, 2}}) {
        wizard = std::make_unique<FinishCounter>();
        pages.clear();
        AddPage("a");
        // A local of each iteration, destroyed after the wizard is reset at the end of it.
        BXOkCancelPopupWnd parent;
        ASSERT_TRUE(parent.CreatePopup(nullptr));
        ASSERT_TRUE(wizard->CreatePopup(parent.GetSafeHwnd(), nullptr, true));
        parent.SetContent(wizard.get());
        parent.Layout(parent.GetRect());
        EXPECT_NE(wizard->GetStyle() & WS_CHILD, 0u);
        if (c.finish)
            EXPECT_TRUE(wizard->GoNext());
        else
            wizard->OnCancelClicked();
        EXPECT_EQ(parent.GetEndResult(), c.result) << c.finish;
        EXPECT_EQ(wizard->GetEndResult(), -1) << c.finish; // the parent ends, not the wizard
        wizard.reset();
    }
}

// Parameter is the skin's scale percent.
class WizardLayoutTest : public WizardTest, public ::testing::WithParamInterface<int> {};

TEST_P(WizardLayoutTest, HeaderPageSeparatorAndButtonRowTakeTheirBands)
{
    skin.scalePercent = GetParam();
    const int32_t s = GetParam();
    // Rounds to nearest: at 150, S(8) is (1200 + 50) / 100 = 12 and S(60) is 90.
    auto S = [s](int32_t v) { return int32_t((int64_t(v) * s + 50) / 100); };
    AddPage("a");
    AddPage("b");
    Create();
    const SIZE size = wizard->GetMinimumSize(500, 300);
    EXPECT_EQ(size.cx, S(500) + 2 * S(8));
    // The 25-pixel standard control height enters unscaled.
    EXPECT_EQ(size.cy, S(300) + S(60) + 25 + S(2) + 3 * S(8));
    EXPECT_EQ(wizard->GetMinTrackSize().cx, size.cx);

    // The window was created at that client size.
    const RECT client = wizard->GetRect();
    ASSERT_EQ(client.right, size.cx);
    ASSERT_EQ(client.bottom, size.cy);
    const RECT header = wizard->GetHeader()->GetRect();
    EXPECT_EQ(header.left, S(8));
    EXPECT_EQ(header.top, S(8));
    EXPECT_EQ(header.right, client.right - S(8));
    EXPECT_EQ(header.bottom, S(8) + S(60));
    const RECT page = wizard->GetPage(-1)->GetRect();
    EXPECT_EQ(page.top, header.bottom);
    EXPECT_EQ(page.right - page.left, S(500));
    EXPECT_EQ(page.bottom - page.top, S(300));
    const RECT line = wizard->GetSeparator()->GetRect();
    EXPECT_EQ(line.top, page.bottom);
    EXPECT_EQ(line.bottom - line.top, S(2));
    const RECT row = wizard->GetButtonRow()->GetRect();
    EXPECT_EQ(row.top, line.bottom + S(8));
    EXPECT_EQ(row.bottom, client.bottom - S(8));
    EXPECT_EQ(row.bottom - row.top, 25);

    // Back, Next, Cancel from left to right at the right end, 8 apart.
    const RECT back = wizard->GetBackButton()->GetRect();
    const RECT next = wizard->GetNextButton()->GetRect();
    const RECT cancel = wizard->GetCancelButton()->GetRect();
    EXPECT_EQ(cancel.right, row.right);
    EXPECT_EQ(next.right, cancel.left - S(8));
    EXPECT_EQ(back.right, next.left - S(8));
    // Cancel is S(75) wide at either scale.
    EXPECT_EQ(cancel.right - cancel.left, S(75));
    EXPECT_EQ(cancel.top, row.top);
    EXPECT_EQ(cancel.bottom, row.bottom);
}

INSTANTIATE_TEST_SUITE_P(Scales, WizardLayoutTest, ::testing::Values(100, 150));

// Growing the frame by 100 by 40 must move the right and bottom bands out; at 100% the margin is
// 8.
TEST_F(WizardTest, ResizingLaysTheWizardOutAgain)
{
    AddPage("a");
    Create();
    HWND window = wizard->GetSafeHwnd();
    RECT frame{};
    ::GetWindowRect(window, &frame);
    ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 40,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    const RECT client = wizard->GetRect();
    EXPECT_EQ(wizard->GetCancelButton()->GetRect().right, client.right - 8);
    EXPECT_EQ(wizard->GetPage(-1)->GetRect().right, client.right - 8);
    EXPECT_EQ(wizard->GetButtonRow()->GetRect().bottom, client.bottom - 8);
}

// Close requests the way the user makes them: Escape, WM_CLOSE, the close
// box and Alt+F4 (SC_CLOSE).
struct CloseRequest {
    const char* name;
    UINT message;
    WPARAM wParam;
};
const CloseRequest kCloseRequests[] = {
    {"Escape", WM_KEYDOWN, VK_ESCAPE},
    {"WM_CLOSE", WM_CLOSE, 0},
    {"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE},
};

// For each close request, a page with Cancel enabled ends with 2 after both cancel hooks; with it
// disabled, the default OnQueryCancel refuses, no hook runs and the window stays.
TEST_F(WizardTest, CloseRequestsEndTheWizardOnlyWhileCancelIsEnabled)
{
    for (const CloseRequest& request : kCloseRequests) {
        for (const bool enabled : {true, false}) {
            SCOPED_TRACE(std::string(request.name) + (enabled ? " enabled" : " disabled"));
            wizard = std::make_unique<FinishCounter>();
            pages.clear();
            AddPage("a").cancelEnabled = enabled;
            Create();
            log.clear();
            ::SendMessageW(wizard->GetSafeHwnd(), request.message, request.wParam, 0);
            if (enabled) {
                EXPECT_EQ(wizard->GetEndResult(), 2);
                EXPECT_EQ(log, (std::vector<std::string>{"a.OnWizardCancel", "a.OnPageLeft"}));
            } else {
                EXPECT_EQ(wizard->GetEndResult(), -1);
                EXPECT_TRUE(log.empty());
                EXPECT_NE(wizard->GetSafeHwnd(), nullptr);
            }
        }
    }
}

// Each request asks OnQueryCancel once, with a's true; when refused, moving to b and sending the
// cancel command asks again with b's false.
TEST_F(WizardTest, RefusingCancelHookKeepsTheWizardAndIsAskedOncePerRequest)
{
    for (const CloseRequest& request : kCloseRequests) {
        for (const bool refuse : {true, false}) {
            SCOPED_TRACE(std::string(request.name) + (refuse ? " refused" : " allowed"));
            wizard = std::make_unique<FinishCounter>();
            pages.clear();
            AddPage("a");
            AddPage("b").cancelEnabled = false;
            Create();
            wizard->refuseCancel = refuse;
            ::SendMessageW(wizard->GetSafeHwnd(), request.message, request.wParam, 0);
            EXPECT_EQ(wizard->cancelQueries, std::vector<bool>{true});
            EXPECT_EQ(wizard->GetEndResult(), refuse ? -1 : 2);
            if (refuse) {
                // Still running and navigable; on a page without Cancel the hook hears so.
                ASSERT_TRUE(wizard->GoNext());
                ::SendMessageW(wizard->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
                EXPECT_EQ(wizard->cancelQueries, (std::vector<bool>{true, false}));
                EXPECT_EQ(wizard->GetEndResult(), -1);
            }
        }
    }
}

// The Cancel button ends the wizard even though the hook would refuse.
TEST_F(WizardTest, CancelButtonEndsAtOnceWithoutAskingTheHook)
{
    AddPage("a");
    Create();
    wizard->refuseCancel = true;
    ClickAt(wizard->GetCancelButton());
    EXPECT_TRUE(wizard->cancelQueries.empty());
    EXPECT_EQ(wizard->GetEndResult(), 2);
}

// a's OnNext pumps messages that queue Next and Back; both arrive while navigation is running and
// are dropped, so the log shows a single move to b.
TEST_F(WizardTest, PageWhoseNextPumpsMessagesIsLeftOnceWhileAnotherRequestIsQueued)
{
    TestPage& a = AddPage("a");
    AddPage("b");
    AddPage("c");
    Create();
    HWND window = wizard->GetSafeHwnd();
    // As a message box would: a second Next arrives while the first is asking.
    a.duringNext = [window] {
        ::PostMessageW(window, BXWM_WIZARDNEXT, 0, 0);
        ::PostMessageW(window, BXWM_WIZARDBACK, 0, 0);
        MSG message{};
        while (::PeekMessageW(&message, window, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
    };
    log.clear();
    ASSERT_TRUE(wizard->GoNext());
    const std::vector<std::string> expected = {"a.OnNext", "a.OnPageLeft", "b.OnCreate", "b.ShouldShowPage"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(wizard->GetCurrentIndex(), 1);
    EXPECT_TRUE(wizard->GetPage(1)->IsVisible() && wizard->HasChild(wizard->GetPage(1)));
    EXPECT_FALSE(wizard->HasChild(&a));
}

// Focus on a row button survives page changes; focus on a's button moves to b's first tab stop,
// passing over the static; c has no tab stops, so focus goes to Next.
TEST_F(WizardTest, FocusLeftOnAHiddenPageMovesIntoTheNewPage)
{
    TestPage& a = AddPage("a");
    TestPage& b = AddPage("b");
    AddPage("c");
    Create();
    BXWnd* inA = a.CreateButton(BXString(u"In a")).Get();
    ASSERT_TRUE(wizard->GoNext());
    // Controls are added to b after its first visit created it.
    BXStatic* textB = b.CreateStatic(BXString(u"Text")).Get();
    BXWnd* inB = b.CreateButton(BXString(u"In b")).Get();
    ASSERT_NE(textB, nullptr);
    // Focus on a button of the row stays there.
    EXPECT_EQ(wizard->HostGetFocus(), wizard->GetNextButton());
    g_now += 1000;
    ASSERT_TRUE(wizard->GoBack());
    EXPECT_EQ(wizard->HostGetFocus(), wizard->GetNextButton());

    // Focus inside the page that goes moves to the first tab stop of the new one.
    wizard->HostSetFocus(inA);
    g_now += 1000;
    ASSERT_TRUE(wizard->GoNext());
    EXPECT_EQ(wizard->HostGetFocus(), inB);
    // A page without tab stops leaves it on Next.
    g_now += 1000;
    ASSERT_TRUE(wizard->GoNext());
    EXPECT_EQ(wizard->HostGetFocus(), wizard->GetNextButton());
}

} // namespace
