/*
 * Tests the report control's outline accessible object as a client reaches it, through the host
 * window's client object. The fixture hosts a labelled report control with check boxes and group
 * checks holding Audio (MP3, Ogg) and Video, so the depth-first child ids are Audio 1, MP3 2, Ogg
 * 3 and Video 4. The helpers read the role, state, name or default action of one child id. They
 * answer -1 or empty text when the call fails. The tests cover roles, names and levels, states,
 * the default action, a deleted control, the empty texts and the WinEvents raised on focus,
 * selection and check changes.
 */
#include "BXReportCtrlAccessible.h"

#include "BXAccessibleTestSupport.h"
#include "BXComPtr.h"
#include "BXControlsTestSupport.h"
#include "BXMessagePump.h"
#include "BXReportCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Item = BXReportCtrlItem;

class BXReportCtrlAccessibleTest : public ::testing::Test {
protected:
    // The COM apartment is entered first because every test talks to the control through
    // accessibility calls.
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_TRUE(m_fixture.m_created);
        ::ShowWindow(m_fixture.Hwnd(), SW_SHOWNOACTIVATE);
        // The label text becomes the outline's own name, which the first test reads back for
        // CHILDID_SELF.
        m_list = m_fixture.m_host->AddControlWithLabel(new BXReportCtrl(), BXString(u"File types:"), 2);
        BXReportCtrlData::Options options;
        options.checkBoxes = true;
        // With group checks a parent's check follows its children: checking MP3 alone leaves Audio
        // mixed.
        options.groupChecks = true;
        m_list->SetOptions(options);
        // Items are added in the order the ids number them; Audio starts collapsed, so MP3 and Ogg
        // are invisible until it is expanded.
        m_audio = m_list->AddItem(u"Audio");
        m_mp3 = m_list->AddItem(u"MP3", m_audio);
        m_ogg = m_list->AddItem(u"Ogg", m_audio);
        m_video = m_list->AddItem(u"Video");
        m_list->SetWindowPos(RECT{10, 40, 310, 240}, SWP_SHOWWINDOW);
    }
    void TearDown() override
    {
        // The cached outline is released while the apartment is still open, before CoUninitialize.
        m_outline.Reset();
        ::CoUninitialize();
    }

    // The outline as a client reaches it: the host's object, the item with the outline role, its own object.
    IAccessible* Outline()
    {
        // Later calls reuse the object found the first time.
        if (m_outline)
            return m_outline.Get();
        BXComPtr<IAccessible> host;
        EXPECT_EQ(
            ::AccessibleObjectFromWindow(m_fixture.Hwnd(), DWORD(OBJID_CLIENT), __uuidof(IAccessible), host.PutVoid()),
            S_OK);
        long count = 0;
        host->get_accChildCount(&count);
        // Host child ids run from 1 to the count; the child whose role is outline is the report
        // control, and its dispatch is queried for IAccessible.
        for (long id = 1; id <= count; ++id) {
            VARIANT role;
            if (host->get_accRole(BXChildVariant(id), &role) != S_OK || role.lVal != ROLE_SYSTEM_OUTLINE)
                continue;
            BXComPtr<IDispatch> dispatch;
            EXPECT_EQ(host->get_accChild(BXChildVariant(id), dispatch.Put()), S_OK);
            if (dispatch)
                dispatch->QueryInterface(__uuidof(IAccessible), m_outline.PutVoid());
        }
        return m_outline.Get();
    }

    long Role(long id)
    {
        VARIANT v;
        // A failed call yields -1 in place of a role.
        return Outline()->get_accRole(BXChildVariant(id), &v) == S_OK ? v.lVal : -1;
    }
    long State(long id)
    {
        VARIANT v;
        return Outline()->get_accState(BXChildVariant(id), &v) == S_OK ? v.lVal : -1;
    }
    std::u16string Name(long id)
    {
        BSTR text = nullptr;
        // A failed call yields empty text.
        return Outline()->get_accName(BXChildVariant(id), &text) == S_OK ? BXTakeBstr(text) : u"";
    }
    std::u16string Action(long id)
    {
        BSTR text = nullptr;
        return Outline()->get_accDefaultAction(BXChildVariant(id), &text) == S_OK ? BXTakeBstr(text) : u"";
    }

    BXControlHostFixture m_fixture;
    BXTypedWndPtr<BXReportCtrl> m_list;
    Item* m_audio = nullptr;
    Item* m_mp3 = nullptr;
    Item* m_ogg = nullptr;
    Item* m_video = nullptr;
    BXComPtr<IAccessible> m_outline;
};

TEST_F(BXReportCtrlAccessibleTest, OutlineWithItemsRolesNamesAndLevels)
{
    IAccessible* outline = Outline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(Role(CHILDID_SELF), ROLE_SYSTEM_OUTLINE);
    EXPECT_EQ(Name(CHILDID_SELF), u"File types:");
    long count = 0;
    EXPECT_EQ(outline->get_accChildCount(&count), S_OK);
    // Four items, because collapsed branches still count as children.
    EXPECT_EQ(count, 4);
    const std::u16string names[] = {u"Audio", u"MP3", u"Ogg", u"Video"};
    for (long id = 1; id <= 4; ++id) {
        EXPECT_EQ(Role(id), ROLE_SYSTEM_OUTLINEITEM) << id;
        EXPECT_EQ(Name(id), names[id - 1]) << id;
    }
    BSTR level = nullptr;
    ASSERT_EQ(outline->get_accValue(BXChildVariant(2), &level), S_OK);
    // MP3 sits one level under Audio, so its level counted from 1 is 2.
    EXPECT_EQ(BXTakeBstr(level), u"2");
    VARIANT v;
    // Id 5 lies past the four items and is rejected.
    EXPECT_EQ(outline->get_accRole(BXChildVariant(5), &v), E_INVALIDARG);
}

TEST_F(BXReportCtrlAccessibleTest, StatesTellChecksExpansionSelectionAndFocus)
{
    Outline();
    // Audio has children but has not been expanded yet.
    EXPECT_NE(State(1) & STATE_SYSTEM_COLLAPSED, 0);
    EXPECT_NE(State(2) & STATE_SYSTEM_INVISIBLE, 0); // inside a collapsed branch
    // Video has no children, so it is neither expanded nor collapsed.
    EXPECT_EQ(State(4) & (STATE_SYSTEM_COLLAPSED | STATE_SYSTEM_EXPANDED), 0);

    m_list->SetExpanded(m_audio, BXReportCtrlData::kExpand, false);
    m_list->CheckItem(m_mp3, Item::kChecked);
    EXPECT_NE(State(1) & STATE_SYSTEM_EXPANDED, 0);
    EXPECT_NE(State(1) & STATE_SYSTEM_MIXED, 0); // read before any paint
    EXPECT_NE(State(2) & STATE_SYSTEM_CHECKED, 0);
    // Ogg is now visible, since Audio was expanded, and is still unchecked.
    EXPECT_EQ(State(3) & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_MIXED | STATE_SYSTEM_INVISIBLE), 0);

    // The control needs the keyboard focus before an item can report the focused state.
    m_list->SetFocus();
    m_list->Select(m_ogg, true, false);
    EXPECT_NE(State(3) & STATE_SYSTEM_SELECTED, 0);
    EXPECT_NE(State(3) & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_EQ(State(1) & (STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED), 0);
    VARIANT focus;
    ASSERT_EQ(Outline()->get_accFocus(&focus), S_OK);
    // get_accFocus names the focused item by its child id.
    EXPECT_EQ(focus.lVal, 3);
}

TEST_F(BXReportCtrlAccessibleTest, DefaultActionTogglesTheCheck)
{
    Outline();
    // Audio is unchecked, so its action offers to check it.
    EXPECT_EQ(Action(1), u"Check");
    // Through group checks, checking Audio checks both of its children.
    ASSERT_EQ(Outline()->accDoDefaultAction(BXChildVariant(1)), S_OK);
    EXPECT_EQ(m_mp3->GetCheckState(), Item::kChecked);
    EXPECT_EQ(m_ogg->GetCheckState(), Item::kChecked);
    EXPECT_NE(State(1) & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(Action(1), u"Uncheck");
    // Unchecking Ogg leaves only MP3 checked, so Audio turns mixed.
    ASSERT_EQ(Outline()->accDoDefaultAction(BXChildVariant(3)), S_OK);
    EXPECT_NE(State(1) & STATE_SYSTEM_MIXED, 0);

    // A fixed check cannot be toggled: Video offers no action, and running it answers
    // DISP_E_MEMBERNOTFOUND.
    m_list->SetCheck(m_video, Item::kFixed);
    EXPECT_EQ(Action(4), u"");
    EXPECT_EQ(Outline()->accDoDefaultAction(BXChildVariant(4)), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(Outline()->accDoDefaultAction(BXChildVariant(9)), E_INVALIDARG);
}

TEST_F(BXReportCtrlAccessibleTest, GoneControlAnswersNotConnected)
{
    IAccessible* outline = Outline();
    ASSERT_NE(outline, nullptr);
    // The control is deleted while the client still holds the outline object.
    delete m_list.Get();
    long count = -1;
    // Calls with no child and calls naming a child both report the lost connection.
    EXPECT_EQ(outline->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    VARIANT v;
    EXPECT_EQ(outline->get_accRole(BXChildVariant(1), &v), CO_E_OBJNOTCONNECTED);
}

TEST_F(BXReportCtrlAccessibleTest, HelpShortcutAndDescriptionAreEmptyAndNothingIsRenamed)
{
    IAccessible* outline = Outline();
    ASSERT_NE(outline, nullptr);
    // The same answers are checked for the outline itself and for item 2.
    for (long id : {long(CHILDID_SELF), 2L}) {
        BSTR text = nullptr;
        EXPECT_EQ(outline->get_accHelp(BXChildVariant(id), &text), S_FALSE) << id;
        EXPECT_EQ(outline->get_accKeyboardShortcut(BXChildVariant(id), &text), S_FALSE) << id;
        EXPECT_EQ(outline->get_accDescription(BXChildVariant(id), &text), S_FALSE) << id;
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(outline->put_accName(BXChildVariant(id), nullptr), E_NOTIMPL) << id;
        EXPECT_EQ(outline->put_accValue(BXChildVariant(id), nullptr), E_NOTIMPL) << id;
    }
}

TEST_F(BXReportCtrlAccessibleTest, EventsNameTheOutlineAndItsItem)
{
    // Audio is expanded and focus set before the hook, and the queue is drained and the log
    // cleared, so only events from the keys below are recorded.
    m_list->SetExpanded(m_audio, BXReportCtrlData::kExpand, false);
    m_list->SetFocus();
    BXDispatchPendingMessages();
    BXSeenWinEvents().clear();
    // The range from focus to state change also covers selection add; out-of-context events arrive
    // through the message queue, which is why the test pumps until all three have been seen.
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_STATECHANGE, nullptr, &BXRecordWinEvent,
                                           ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    m_fixture.Key(VK_DOWN);  // focus and selection to MP3 (child 2)
    m_fixture.Key(VK_SPACE); // its check
    // Events name the control's own object id, not OBJID_CLIENT, and the check below matches on
    // it.
    const LONG object = m_list->GetAccessibleObjectId();
    auto seen = [&](DWORD event, LONG child) {
        for (const BXSeenWinEvent& s : BXSeenWinEvents()) {
            if (s.event == event && s.object == object && s.child == child)
                return true;
        }
        return false;
    };
    BXPumpUntil([&] {
        return seen(EVENT_OBJECT_FOCUS, 2) && seen(EVENT_OBJECT_SELECTIONADD, 2) && seen(EVENT_OBJECT_STATECHANGE, 2);
    });
    ::UnhookWinEvent(hook);
    EXPECT_TRUE(seen(EVENT_OBJECT_FOCUS, 2));
    EXPECT_TRUE(seen(EVENT_OBJECT_SELECTIONADD, 2));
    EXPECT_TRUE(seen(EVENT_OBJECT_STATECHANGE, 2));

    // Gaining the focus announces the focused row, and nothing after it for the outline as a whole.
    m_fixture.m_host->HostSetFocus(nullptr);
    BXSeenWinEvents().clear();
    hook = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, &BXRecordWinEvent,
                             ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    m_list->SetFocus();
    BXPumpUntil([&] { return seen(EVENT_OBJECT_FOCUS, 2); });
    BXPumpUntil([] { return true; }); // one more drain: both events were raised within SetFocus
    ::UnhookWinEvent(hook);
    ASSERT_FALSE(BXSeenWinEvents().empty());
    // The last focus event names the focused row, child 2, not the outline alone.
    EXPECT_EQ(BXSeenWinEvents().back().object, object);
    EXPECT_EQ(BXSeenWinEvents().back().child, 2);

    // A client that got the event reaches the item through the object id.
    BXComPtr<IAccessible> fromEvent;
    VARIANT child;
    // Given the object id and child 2 from the event, AccessibleObjectFromEvent returns an object
    // and child variant that resolve to MP3.
    ASSERT_EQ(::AccessibleObjectFromEvent(m_fixture.Hwnd(), DWORD(object), 2, fromEvent.Put(), &child), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(fromEvent->get_accName(child, &name), S_OK);
    EXPECT_EQ(BXTakeBstr(name), u"MP3");
}

} // namespace
