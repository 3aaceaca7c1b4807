/*
 * Tests the toolkit's accessibility through the client object that the system returns for the host
 * window, reading it the way an assistive tool would. The fixture creates a popup host and shows
 * it without activating it. Each test adds windowless controls to the host, and their creation
 * order fixes their 1-based child ids. The fixture fetches the IAccessible once per test on first
 * use and releases it in TearDown. Read, Find and Names query items by child id, and asynchronous
 * effects such as queued actions and win events are awaited by pumping messages.
 */
#include "BXAccessible.h"
#include "BXAccessibleTestSupport.h"
#include "BXButton.h"
#include "BXCheckbox.h"
#include "BXControlsTestSupport.h"
#include "BXEditCtrl.h"
#include "BXFilenameWnd.h"
#include "BXMessagePump.h"
#include "BXProgressCtrl.h"
#include "BXRadio.h"
#include "BXRadioArray.h"
#include "BXStatic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One child's readable properties. A field keeps its default when its call fails, answers S_FALSE
// or returns a non-integer variant.
struct Item {
    long role = 0;
    std::u16string name;
    std::u16string value;
    long states = 0;
    std::u16string action;
};

// The handler target for OnEvent, which binds Count as the click handler.
struct ClickCounter : BXWndEvents {
    int m_clicks = 0;
    void Count() { ++m_clicks; }
};

class BXAccessibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        ASSERT_TRUE(m_fixture.m_created);
        ::ShowWindow(m_fixture.Hwnd(), SW_SHOWNOACTIVATE);
    }
    void TearDown() override
    {
        // The object is released before CoUninitialize so that no interface outlives the
        // apartment.
        m_object.Reset();
        ::CoUninitialize();
    }

    BXPopupWnd& Host() { return *m_fixture.m_host; }

    IAccessible* Object()
    {
        // The object is cached, so a test that needs the object of a new window resets m_object
        // first.
        if (!m_object) {
            const HRESULT hr = ::AccessibleObjectFromWindow(m_fixture.Hwnd(), DWORD(OBJID_CLIENT),
                                                            __uuidof(IAccessible), m_object.PutVoid());
            EXPECT_EQ(hr, S_OK);
        }
        return m_object.Get();
    }

    long Count()
    {
        // Starts at -1 so that a failed call shows up as a count mismatch.
        long count = -1;
        EXPECT_EQ(Object()->get_accChildCount(&count), S_OK);
        return count;
    }

    Item Read(long id)
    {
        Item item;
        IAccessible* object = Object();
        // One variant is reused for role and state; integer variants hold nothing that needs
        // freeing.
        VARIANT v;
        if (object->get_accRole(BXChildVariant(id), &v) == S_OK && v.vt == VT_I4)
            item.role = v.lVal;
        if (object->get_accState(BXChildVariant(id), &v) == S_OK && v.vt == VT_I4)
            item.states = v.lVal;
        BSTR text = nullptr;
        // Only S_OK takes text; S_FALSE leaves the name empty.
        if (object->get_accName(BXChildVariant(id), &text) == S_OK)
            item.name = BXTakeBstr(text);
        if (object->get_accValue(BXChildVariant(id), &text) == S_OK)
            item.value = BXTakeBstr(text);
        if (object->get_accDefaultAction(BXChildVariant(id), &text) == S_OK)
            item.action = BXTakeBstr(text);
        return item;
    }

    // Child id of the first item with that name, 0 when none.
    long Find(const std::u16string& name)
    {
        const long count = Count();
        // Child ids run from 1 to the count.
        for (long id = 1; id <= count; ++id) {
            if (Read(id).name == name)
                return id;
        }
        return 0;
    }

    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> names;
        const long count = Count();
        for (long id = 1; id <= count; ++id)
            names.push_back(Read(id).name);
        return names;
    }

    BXControlHostFixture m_fixture;
    BXComPtr<IAccessible> m_object;
};

// The expected table lists one item per child id in creation order. It shows that a disabled
// button is unavailable but not focusable, that both radios are focusable, that the checkbox
// created checked offers Uncheck, and that a read-only edit stays focusable.
TEST_F(BXAccessibleTest, EachControlKindReadsWithRoleNameValueStatesAndAction)
{
    BXPopupWnd& host = Host();
    host.CreateButton(BXString(u"Go"));
    // Disabling makes Describe add the unavailable state instead of the focusable one.
    host.CreateButton(BXString(u"Later"))->Enable(false);
    host.CreateChild<BXCheckbox>(BXString(u"Remember me"), true);
    BXRadioArray group(&host);
    group.AddRadio(BXString(u"Standard"), 0, BXString());
    group.AddRadio(BXString(u"Custom"), 1, BXString());
    // Selecting index 1 checks Custom, so only that radio reads as checked.
    group.Select(1);
    auto folder = host.AddControlWithLabel(new BXEditCtrl(), BXString(u"Folder:"), 2);
    folder->SetText(BXString(u"C:\\Apps"));
    // This edit has no attached label, so its name reads empty.
    auto notes = host.CreateChild<BXEditCtrl>();
    notes->SetMultiLine(true);
    notes->SetReadOnlyLevel(1);
    notes->SetText(BXString(u"Terms"));
    // A position of 40 reads as the value "40%".
    host.CreateChild<BXProgressCtrl>()->SetPos(40);
    host.CreateStatic(BXString())->SetStyle(BXStatic::kStyleSeparator);
    auto rich = host.CreateStatic(BXString(u"<b>Welcome</b>\r\n\tStart here"));
    rich->SetRichText(true);
    host.AddControlWithLabel(new BXFilenameWnd(BXString(u"D:\\Dest")), BXString(u"Destination:"), 2);

    constexpr long kAvailable = STATE_SYSTEM_FOCUSABLE;
    const struct {
        long role;
        std::u16string name;
        std::u16string value;
        long states;
        std::u16string action;
    } expected[] = {
        {ROLE_SYSTEM_PUSHBUTTON, u"Go", u"", kAvailable, u"Press"},
        {ROLE_SYSTEM_PUSHBUTTON, u"Later", u"", STATE_SYSTEM_UNAVAILABLE, u"Press"},
        {ROLE_SYSTEM_CHECKBUTTON, u"Remember me", u"", kAvailable | STATE_SYSTEM_CHECKED, u"Uncheck"},
        {ROLE_SYSTEM_RADIOBUTTON, u"Standard", u"", kAvailable, u"Check"},
        {ROLE_SYSTEM_RADIOBUTTON, u"Custom", u"", kAvailable | STATE_SYSTEM_CHECKED, u"Check"},
        // An attached label reads just before its field and names it.
        {ROLE_SYSTEM_STATICTEXT, u"Folder:", u"", STATE_SYSTEM_READONLY, u""},
        {ROLE_SYSTEM_TEXT, u"Folder:", u"C:\\Apps", kAvailable, u""},
        {ROLE_SYSTEM_TEXT, u"", u"Terms", kAvailable | STATE_SYSTEM_READONLY, u""},
        {ROLE_SYSTEM_PROGRESSBAR, u"", u"40%", STATE_SYSTEM_READONLY, u""},
        // The separator is no item; rich text reads without its markup.
        {ROLE_SYSTEM_STATICTEXT, u"Welcome Start here", u"", STATE_SYSTEM_READONLY, u""},
        {ROLE_SYSTEM_STATICTEXT, u"Destination:", u"", STATE_SYSTEM_READONLY, u""},
        // The path field's edit part takes the field's label; Browse keeps its text.
        {ROLE_SYSTEM_TEXT, u"Destination:", u"D:\\Dest", kAvailable, u""},
        {ROLE_SYSTEM_PUSHBUTTON, u"Browse", u"", kAvailable, u"Press"},
    };
    // This is an ASSERT so that the loop below never indexes past the table.
    ASSERT_EQ(Count(), long(std::size(expected)));
    for (long id = 1; id <= Count(); ++id) {
        const auto& want = expected[id - 1];
        const Item item = Read(id);
        EXPECT_EQ(item.role, want.role) << id;
        EXPECT_TRUE(item.name == want.name) << id;
        EXPECT_TRUE(item.value == want.value) << id;
        EXPECT_EQ(item.states, want.states) << id;
        EXPECT_TRUE(item.action == want.action) << id;
    }

    // The window itself is the system's client object.
    VARIANT role;
    // CHILDID_SELF addresses the client object itself, not one of its items.
    ASSERT_EQ(Object()->get_accRole(BXChildVariant(CHILDID_SELF), &role), S_OK);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
}

// Checks that a hidden control leaves the item list and returns when shown, because ids are
// recomputed on each call. Hiding the whole window keeps the items but marks them invisible.
TEST_F(BXAccessibleTest, HiddenControlsAndHiddenWindowsReadAsSuch)
{
    BXPopupWnd& host = Host();
    auto shown = host.CreateButton(BXString(u"Shown"));
    auto hidden = host.CreateButton(BXString(u"Hidden"));
    hidden->Show(false);
    EXPECT_EQ(Names(), std::vector<std::u16string>{u"Shown"});
    hidden->Show(true);
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Shown", u"Hidden"}));

    ::ShowWindow(m_fixture.Hwnd(), SW_HIDE);
    // Item 1 still exists after the window is hidden; only its state changes.
    EXPECT_NE(Read(1).states & STATE_SYSTEM_INVISIBLE, 0);
}

// Checks that the default action clicks a button, checks a box and selects a radio. A disabled
// button fails, and static text or the object itself has no action.
TEST_F(BXAccessibleTest, DefaultActionDoesWhatAClickDoes)
{
    BXPopupWnd& host = Host();
    auto go = host.CreateButton(BXString(u"Go"));
    auto off = host.CreateButton(BXString(u"Off"));
    off->Enable(false);
    auto box = host.CreateChild<BXCheckbox>(BXString(u"Box"), false);
    BXRadioArray group(&host);
    group.AddRadio(BXString(u"A"), 0, BXString());
    group.AddRadio(BXString(u"B"), 1, BXString());
    group.Select(0);
    host.CreateStatic(BXString(u"Just text"));
    ClickCounter goClicks, offClicks;
    go->OnEvent<&ClickCounter::Count>(BXCallbackWnd::kClickEvent, &goClicks);
    off->OnEvent<&ClickCounter::Count>(BXCallbackWnd::kClickEvent, &offClicks);

    IAccessible* object = Object();
    EXPECT_EQ(object->accDoDefaultAction(BXChildVariant(Find(u"Go"))), S_OK);
    // The test pumps until the click arrives instead of checking right after the call.
    EXPECT_TRUE(BXPumpUntil([&] { return goClicks.m_clicks == 1; }));
    // The disabled button answers E_FAIL, and the check at the end confirms it was never clicked.
    EXPECT_EQ(object->accDoDefaultAction(BXChildVariant(Find(u"Off"))), E_FAIL);
    EXPECT_EQ(object->accDoDefaultAction(BXChildVariant(Find(u"Box"))), S_OK);
    EXPECT_TRUE(BXPumpUntil([&] { return box->IsChecked(); }));
    // The action text follows the new checked state.
    EXPECT_TRUE(Read(Find(u"Box")).action == u"Uncheck");
    EXPECT_EQ(object->accDoDefaultAction(BXChildVariant(Find(u"B"))), S_OK);
    EXPECT_TRUE(BXPumpUntil([&] { return group.GetSelectedIndex() == 1; }));
    // Selecting B through its action clears A's checked state.
    EXPECT_EQ(Read(Find(u"A")).states & STATE_SYSTEM_CHECKED, 0);
    EXPECT_NE(Read(Find(u"B")).states & STATE_SYSTEM_CHECKED, 0);
    EXPECT_EQ(object->accDoDefaultAction(BXChildVariant(Find(u"Just text"))), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(object->accDoDefaultAction(BXChildVariant(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
    // Every queued action is a posted message: none is left once the queue is empty.
    BXDispatchPendingMessages();
    EXPECT_EQ(goClicks.m_clicks, 1);
    EXPECT_EQ(offClicks.m_clicks, 0);
}

// Queues actions for two buttons, then destroys the first before the queue runs.
TEST_F(BXAccessibleTest, AQueuedActionOfAControlDestroyedMeanwhileIsDropped)
{
    auto gone = Host().CreateButton(BXString(u"Gone"));
    auto probe = Host().CreateButton(BXString(u"Probe"));
    ClickCounter goneClicks, probeClicks;
    gone->OnEvent<&ClickCounter::Count>(BXCallbackWnd::kClickEvent, &goneClicks);
    probe->OnEvent<&ClickCounter::Count>(BXCallbackWnd::kClickEvent, &probeClicks);
    // Ids 1 and 2 are Gone and Probe, in creation order.
    ASSERT_EQ(Object()->accDoDefaultAction(BXChildVariant(1)), S_OK);
    ASSERT_EQ(Object()->accDoDefaultAction(BXChildVariant(2)), S_OK);
    delete gone.Get();
    // The queue runs in order: once the probe's action ran, the dropped one had its turn.
    EXPECT_TRUE(BXPumpUntil([&] { return probeClicks.m_clicks == 1; }));
    // Probe's click proves the queue has passed Gone's entry, so a zero count means it was
    // dropped.
    EXPECT_EQ(goneClicks.m_clicks, 0);
}

// Checks that taking focus through accSelect moves the host's focus and is reported by the item
// state and get_accFocus. Non-focusable items refuse and leave the focus where it was.
TEST_F(BXAccessibleTest, FocusFollowsSelectAndIsReported)
{
    BXPopupWnd& host = Host();
    host.CreateStatic(BXString(u"Label"));
    auto first = host.CreateButton(BXString(u"First"));
    auto edit = host.AddControlWithLabel(new BXEditCtrl(), BXString(u"Name:"), 2);
    IAccessible* object = Object();
    // The labelled edit is the item right after its label "Name:".
    const long editId = Find(u"Name:") + 1;
    ASSERT_EQ(Read(editId).role, ROLE_SYSTEM_TEXT);

    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, BXChildVariant(editId)), S_OK);
    EXPECT_EQ(host.HostGetFocus(), edit.Get());
    EXPECT_NE(Read(editId).states & STATE_SYSTEM_FOCUSED, 0);
    VARIANT focus;
    ASSERT_EQ(object->get_accFocus(&focus), S_OK);
    EXPECT_EQ(focus.vt, VT_I4);
    // get_accFocus answers with the focused item's child id.
    EXPECT_EQ(focus.lVal, editId);

    // Static text takes no focus; a disabled button neither.
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, BXChildVariant(Find(u"Label"))), E_INVALIDARG);
    first->Enable(false);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, BXChildVariant(Find(u"First"))), E_INVALIDARG);
    EXPECT_EQ(host.HostGetFocus(), edit.Get());
    // Only focus can be taken; selection is not supported.
    EXPECT_EQ(object->accSelect(SELFLAG_TAKESELECTION, BXChildVariant(editId)), DISP_E_MEMBERNOTFOUND);
}

// Checks that locations, hit tests and navigation use the same item geometry and order.
TEST_F(BXAccessibleTest, LocationHitTestAndNavigationAgree)
{
    BXPopupWnd& host = Host();
    auto a = host.CreateButton(BXString(u"A"));
    auto b = host.CreateButton(BXString(u"B"));
    a->SetWindowPos(RECT{10, 20, 90, 45}, 0);
    b->SetWindowPos(RECT{100, 20, 180, 45}, 0);
    IAccessible* object = Object();
    POINT origin{0, 0};
    ::ClientToScreen(m_fixture.Hwnd(), &origin);
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, BXChildVariant(2)), S_OK);
    // Locations are in screen coordinates. B's rect from 100 to 180 and 20 to 45 gives a width of
    // 80 and a height of 25, offset by the client origin.
    EXPECT_EQ(left, origin.x + 100);
    EXPECT_EQ(top, origin.y + 20);
    EXPECT_EQ(width, 80);
    EXPECT_EQ(height, 25);

    VARIANT hit;
    // The point (120, 30) lies inside B's rect, so the hit is child 2.
    ASSERT_EQ(object->accHitTest(origin.x + 120, origin.y + 30, &hit), S_OK);
    EXPECT_EQ(hit.lVal, 2);
    // The point (5, 5) lies outside both buttons, so the hit is the object itself.
    ASSERT_EQ(object->accHitTest(origin.x + 5, origin.y + 5, &hit), S_OK);
    EXPECT_EQ(hit.lVal, CHILDID_SELF);

    VARIANT next;
    ASSERT_EQ(object->accNavigate(NAVDIR_FIRSTCHILD, BXChildVariant(CHILDID_SELF), &next), S_OK);
    EXPECT_EQ(next.lVal, 1);
    ASSERT_EQ(object->accNavigate(NAVDIR_NEXT, BXChildVariant(1), &next), S_OK);
    EXPECT_EQ(next.lVal, 2);
    // Navigating past the last item or before the first answers S_FALSE.
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, BXChildVariant(2), &next), S_FALSE);
    EXPECT_EQ(object->accNavigate(NAVDIR_PREVIOUS, BXChildVariant(1), &next), S_FALSE);
}

// Checks that put_accValue sets an editable field's text, refuses a read-only field, and does not
// apply to a button.
TEST_F(BXAccessibleTest, ValueOfAnEditableFieldCanBeSetButNotOfAReadOnlyOne)
{
    BXPopupWnd& host = Host();
    auto path = host.AddControlWithLabel(new BXEditCtrl(), BXString(u"Path:"), 2);
    auto terms = host.AddControlWithLabel(new BXEditCtrl(), BXString(u"Terms:"), 2);
    terms->SetText(BXString(u"fixed"));
    terms->SetReadOnlyLevel(1);
    host.CreateButton(BXString(u"Go"));
    IAccessible* object = Object();
    // The test keeps ownership of this string and frees it at the end.
    BSTR text = ::SysAllocString(L"E:\\Target");
    EXPECT_EQ(object->put_accValue(BXChildVariant(Find(u"Path:") + 1), text), S_OK);
    EXPECT_TRUE(path->GetText() == u"E:\\Target");
    // The read-only field answers E_ACCESSDENIED and keeps its text.
    EXPECT_EQ(object->put_accValue(BXChildVariant(Find(u"Terms:") + 1), text), E_ACCESSDENIED);
    EXPECT_TRUE(terms->GetText() == u"fixed");
    EXPECT_EQ(object->put_accValue(BXChildVariant(Find(u"Go")), text), DISP_E_MEMBERNOTFOUND);
    ::SysFreeString(text);
}

// Checks that the object stays usable while its controls and host go away. Removed ids become
// invalid, and after the host is gone every call reports disconnection and clears its out
// parameter.
TEST_F(BXAccessibleTest, OutlivesItsControlsAndItsWindow)
{
    BXPopupWnd& host = Host();
    auto one = host.CreateButton(BXString(u"One"));
    host.CreateButton(BXString(u"Two"));
    // m_object holds a reference, so this pointer stays valid after the host is reset.
    IAccessible* object = Object();
    ASSERT_EQ(Count(), 2);
    delete one.Get();
    // After One is deleted, Two moves up to id 1 and id 2 no longer exists.
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Read(1).name == u"Two");
    BSTR name = nullptr;
    EXPECT_EQ(object->get_accName(BXChildVariant(2), &name), E_INVALIDARG);
    EXPECT_EQ(object->accDoDefaultAction(BXChildVariant(2)), E_INVALIDARG);
    VARIANT bad;
    ::VariantInit(&bad);
    // A string variant is no child id, so it is refused like an unknown id.
    bad.vt = VT_BSTR;
    bad.bstrVal = nullptr;
    EXPECT_EQ(object->get_accName(bad, &name), E_INVALIDARG);

    m_fixture.m_host.reset();
    // Preset to 7 so that the test can see the count cleared to 0.
    long count = 7;
    EXPECT_EQ(object->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(object->get_accName(BXChildVariant(1), &name), CO_E_OBJNOTCONNECTED);
    // Even the disconnected answer leaves the name null.
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(object->accDoDefaultAction(BXChildVariant(1)), CO_E_OBJNOTCONNECTED);
    VARIANT focus;
    EXPECT_EQ(object->get_accFocus(&focus), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS, BXChildVariant(1)), CO_E_OBJNOTCONNECTED);
}

// Help, shortcut and renaming are nothing a control tells, but the child id is still checked.
TEST_F(BXAccessibleTest, TextsNoControlGivesAnswerNothingForAKnownChildOnly)
{
    Host().CreateButton(BXString(u"Go"));
    IAccessible* object = Object();
    struct Case {
        long child;
        HRESULT expected;
    };
    const Case cases[] = {{CHILDID_SELF, S_FALSE}, {1, S_FALSE}, {2, E_INVALIDARG}};
    for (const Case& c : cases) {
        BSTR text = nullptr;
        EXPECT_EQ(object->get_accHelp(BXChildVariant(c.child), &text), c.expected) << c.child;
        EXPECT_EQ(text, nullptr);
        EXPECT_EQ(object->get_accKeyboardShortcut(BXChildVariant(c.child), &text), c.expected) << c.child;
        EXPECT_EQ(text, nullptr);
        long topic = 7;
        EXPECT_EQ(object->get_accHelpTopic(&text, BXChildVariant(c.child), &topic), c.expected) << c.child;
        EXPECT_EQ(topic, 0);
        // Renaming a known child answers DISP_E_MEMBERNOTFOUND; an unknown child answers the
        // check's error.
        const HRESULT rename = c.expected == S_FALSE ? DISP_E_MEMBERNOTFOUND : c.expected;
        EXPECT_EQ(object->put_accName(BXChildVariant(c.child), nullptr), rename) << c.child;
    }
    m_fixture.m_host.reset();
    BSTR text = nullptr;
    // The child check reports disconnection, so even the fixed answers return
    // CO_E_OBJNOTCONNECTED.
    EXPECT_EQ(object->get_accHelp(BXChildVariant(1), &text), CO_E_OBJNOTCONNECTED);
}

// Checks that destroying the system window disconnects the old object for good, and that the
// host's new window serves a new object.
TEST_F(BXAccessibleTest, APopupShownAgainInANewWindowGetsANewObject)
{
    Host().CreateButton(BXString(u"Again"));
    IAccessible* old = Object();
    // This extra reference keeps the old object alive after m_object lets it go; the Release below
    // balances it.
    old->AddRef();
    ASSERT_EQ(Count(), 1);
    Host().DestroySystemWindow();
    long count = 0;
    EXPECT_EQ(old->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    ASSERT_TRUE(Host().CreatePopup(nullptr));
    // The window before is gone for good, even though the host lives on.
    EXPECT_EQ(old->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    old->Release();
    // Resetting the cache makes Object() fetch the new window's object.
    m_object.Reset();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Read(1).name == u"Again");
}

// Win events seen by an out-of-context hook of this thread.
TEST_F(BXAccessibleTest, ChangesAreAnnouncedWithTheChildId)
{
    // Checks that each kind of change sends its win event with the affected item's child id. The
    // ids here are Go 1, Box 2, edit 3, progress 4, radios 5 and 6, label 7 and labelled edit 8.
    BXPopupWnd& host = Host();
    auto button = host.CreateButton(BXString(u"Go"));
    auto box = host.CreateChild<BXCheckbox>(BXString(u"Box"), false);
    auto edit = host.CreateChild<BXEditCtrl>();
    auto progress = host.CreateChild<BXProgressCtrl>();
    BXRadioArray group(&host);
    group.AddRadio(BXString(u"A"), 0, BXString());
    group.AddRadio(BXString(u"B"), 1, BXString());
    auto labelled = host.AddControlWithLabel(new BXEditCtrl(), BXString(u"Path:"), 2);
    // The label is fetched from the host so that its text can be changed below.
    BXStatic* label = host.GetAttachedLabels(labelled.Get())->front().m_label.Get();
    // Earlier events are cleared so that only the changes below are counted.
    BXSeenWinEvents().clear();
    // The range from EVENT_OBJECT_REORDER to EVENT_OBJECT_VALUECHANGE covers the focus, state,
    // name, value and reorder events. Out-of-context events reach this thread through its message
    // queue, so they are awaited by pumping.
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, &BXRecordWinEvent,
                                           ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);

    const HWND hwnd = m_fixture.Hwnd();
    struct Expected {
        DWORD event;
        LONG child;
        const char* what;
    };
    std::vector<Expected> expected;
    host.HostSetFocus(box.Get());
    expected.push_back({EVENT_OBJECT_FOCUS, 2, "focus"});
    box->Click();
    expected.push_back({EVENT_OBJECT_STATECHANGE, 2, "check"});
    button->SetText(BXString(u"Start"));
    expected.push_back({EVENT_OBJECT_NAMECHANGE, 1, "name"});
    button->Enable(false);
    expected.push_back({EVENT_OBJECT_STATECHANGE, 1, "enable"});
    edit->SetText(BXString(u"typed"));
    expected.push_back({EVENT_OBJECT_VALUECHANGE, 3, "edit value"});
    progress->SetPos(60);
    expected.push_back({EVENT_OBJECT_VALUECHANGE, 4, "progress value"});
    group.Select(1);
    expected.push_back({EVENT_OBJECT_STATECHANGE, 6, "radio checked"});
    label->SetText(BXString(u"Folder:"));
    expected.push_back({EVENT_OBJECT_NAMECHANGE, 7, "label text"});
    // A label's new text announces a name change for the label and also for the field it names.
    expected.push_back({EVENT_OBJECT_NAMECHANGE, 8, "name of the labelled field"});
    box->Show(false);
    // Hiding an item changes the list itself, so the event is raised on the object as a whole.
    expected.push_back({EVENT_OBJECT_REORDER, CHILDID_SELF, "items changed"});

    auto seen = [&](const Expected& e) {
        for (const BXSeenWinEvent& s : BXSeenWinEvents()) {
            if (s.event == e.event && s.hwnd == hwnd && s.object == OBJID_CLIENT && s.child == e.child)
                return true;
        }
        return false;
    };
    // The pump's own result is ignored; the per-event checks below name any missing event.
    BXPumpUntil([&] {
        for (const Expected& e : expected) {
            if (!seen(e))
                return false;
        }
        return true;
    });
    ::UnhookWinEvent(hook);
    for (const Expected& e : expected)
        EXPECT_TRUE(seen(e)) << e.what;

    // The caret moving is no new value.
    BXSeenWinEvents().clear();
    hook = ::SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, &BXRecordWinEvent,
                             ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    edit->SetFocus();
    edit->OnKeyDown(VK_HOME);
    // The progress position is set to its current value of 60 again, and that announces nothing.
    progress->SetPos(60);
    edit->SetText(BXString(u"again"));
    BXPumpUntil([&] { return !BXSeenWinEvents().empty(); });
    ::UnhookWinEvent(hook);
    ASSERT_EQ(BXSeenWinEvents().size(), 1u);
    // With the box hidden, the edit moves from id 3 to id 2.
    EXPECT_EQ(BXSeenWinEvents()[0].child, 2); // the hidden box is no item now
}

} // namespace
