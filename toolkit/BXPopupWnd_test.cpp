/*
 * GoogleTest cases for popups and control timers. They cover the modal loop disabling its owner
 * and ending with a BXWM_ENDMODAL result, and the loop with no window or with a time limit.
 * Further cases check that each close route cancels, the embedded manifest's DPI awareness, the
 * OK/Cancel button row, and control timers running through their host. EndFromTimer is a thread
 * timer callback that records the owner's state during the loop and posts the end message. The
 * globals carry the window handles to it.
 */
#include "BXButton.h"
#include "BXOkCancelPopupWnd.h"
#include "BXPopupWnd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

HWND g_popup = nullptr;
HWND g_owner = nullptr;
bool g_ownerEnabledInLoop = true;

void CALLBACK EndFromTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    // Recorded while the loop runs, because after DoModal returns the owner is enabled again.
    g_ownerEnabledInLoop = ::IsWindowEnabled(g_owner) != FALSE;
    ::PostMessageW(g_popup, BXWM_ENDMODAL, 42, 0);
}

HWND MakeOwner()
{
    return ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                             ::GetModuleHandleW(nullptr), nullptr);
}

TEST(BXPopupWnd, ModalLoopDisablesTheOwnerAndEndsWithTheMessageResult)
{
    g_owner = MakeOwner();
    ASSERT_NE(g_owner, nullptr);
    BXPopupWnd popup;
    ASSERT_TRUE(popup.CreatePopup(g_owner));
    g_popup = popup.GetSafeHwnd();
    EXPECT_EQ(::GetWindow(g_popup, GW_OWNER), g_owner);
    wchar_t className[64] = {};
    ::GetClassNameW(g_popup, className, 64);
    EXPECT_STREQ(className, L"Brenix Popup Class");

    ::SetTimer(nullptr, 0, 20, &EndFromTimer);
    EXPECT_EQ(popup.DoModal(g_owner), 42);
    EXPECT_FALSE(g_ownerEnabledInLoop);
    // After the loop the owner is enabled, the popup's window is destroyed and its handle cleared,
    // and the modal flag is back to its earlier value.
    EXPECT_TRUE(::IsWindowEnabled(g_owner));
    EXPECT_FALSE(::IsWindow(g_popup));
    EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
    EXPECT_FALSE(popup.IsModal());
    ::DestroyWindow(g_owner);
}

TEST(BXPopupWnd, ModalLoopWithoutAWindowOrPastItsTimeLimit)
{
    BXPopupWnd popup;
    // With no window the loop returns -1 at once.
    EXPECT_EQ(popup.RunModalLoop(), -1);
    ASSERT_TRUE(popup.CreatePopup(nullptr));
    const ULONGLONG start = ::GetTickCount64();
    EXPECT_EQ(popup.RunModalLoop(50), -1);
    // A 50 ms limit must not return early; 40 leaves room for the tick counter's coarse steps.
    EXPECT_GE(::GetTickCount64() - start, 40u);
    EXPECT_NE(popup.GetSafeHwnd(), nullptr); // a time-out does not close the popup
}

TEST(BXPopupWnd, CloseRequestsAndTheCancelCommandCancel)
{
    struct Request {
        UINT message;
        WPARAM wParam;
    };
    // Each request gets a fresh popup. The popup is not in a modal loop, so ending it destroys the
    // window at once, hence the null handle.
    for (const Request r : {Request{WM_CLOSE, 0}, Request{WM_SYSCOMMAND, SC_CLOSE}, Request{WM_KEYDOWN, VK_ESCAPE},
                            Request{WM_COMMAND, IDCANCEL}}) {
        SCOPED_TRACE(r.message);
        BXPopupWnd popup;
        ASSERT_TRUE(popup.CreatePopup(nullptr));
        ::SendMessageW(popup.GetSafeHwnd(), r.message, r.wParam, 0);
        EXPECT_EQ(popup.GetEndResult(), BXPopupWnd::kResultCancel);
        EXPECT_EQ(popup.GetSafeHwnd(), nullptr);
    }
}

// Popups do not follow a window moved to a monitor of another DPI, so the
// manifest every program embeds must not claim per-monitor awareness. (Wine
// reports per-monitor whatever the manifest says, so the text is checked.)
TEST(BXPopupWnd, EmbeddedManifestDeclaresSystemDpiAwareness)
{
    HMODULE self = ::GetModuleHandleW(nullptr);
    // Resource type 24 is RT_MANIFEST; the program's manifest is resource 1.
    HRSRC found = ::FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);
    HGLOBAL loaded = ::LoadResource(self, found);
    ASSERT_NE(loaded, nullptr);
    const std::string manifest(static_cast<const char*>(::LockResource(loaded)), ::SizeofResource(self, found));
    EXPECT_NE(manifest.find(">System</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    // Neither a PerMonitor dpiAwareness value nor the "/pm" form of dpiAware may appear.
    EXPECT_EQ(manifest.find("PerMonitor"), std::string::npos);
    EXPECT_EQ(manifest.find("/pm<"), std::string::npos);
}

TEST(BXOkCancelPopupWnd, ButtonRowDeliversOkAndCancelAsCommands)
{
    struct Case {
        bool ok;
        int32_t result;
    };
    for (const Case c : {Case{true, 1}, Case{false, 2}}) {
        BXOkCancelPopupWnd popup;
        ASSERT_TRUE(popup.CreatePopup(nullptr));
        BXButton* button = c.ok ? popup.GetOkButton() : popup.GetCancelButton();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetCommand(), c.ok ? uint32_t(IDOK) : uint32_t(IDCANCEL));
        const RECT r = button->GetRect();
        // A press and release at the button's centre, sent to the popup, go through the host's hit
        // testing to reach the button.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(popup.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(popup.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
        EXPECT_EQ(popup.GetEndResult(), c.result);
    }
}

class TickingControl : public BXControlWnd {
public:
    std::vector<uint32_t> ticks;
    void OnTimer(uint32_t timerId) override
    {
        ticks.push_back(timerId);
        KillTimer(timerId);
    }
};

void PumpFor(DWORD ms)
{
    const ULONGLONG end = ::GetTickCount64() + ms;
    MSG message{};
    while (::GetTickCount64() < end) {
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&message);
        ::Sleep(5);
    }
}

TEST(BXControlWnd, TimersRunThroughTheHostWithTheControlsOwnNumber)
{
    BXPopupWnd host;
    ASSERT_TRUE(host.CreatePopup(nullptr));
    auto page = host.CreateChild<BXControlWnd>();
    auto control = page->CreateChild<TickingControl>();
    auto doomed = page->CreateChild<TickingControl>();
    EXPECT_TRUE(control->SetTimer(7, 10));
    EXPECT_TRUE(doomed->SetTimer(7, 10));
    // Deleting a control whose timer is pending must keep that timer from running into the freed
    // object.
    delete doomed.Get();
    const ULONGLONG limit = ::GetTickCount64() + 5000;
    while (control->ticks.empty() && ::GetTickCount64() < limit)
        PumpFor(10);
    // A second tick would show that KillTimer inside OnTimer did not take effect.
    PumpFor(50);                                         // room for a second run, which must not come
    EXPECT_EQ(control->ticks, std::vector<uint32_t>{7}); // killed inside its first run
    // A control without a host has no timers.
    TickingControl orphan;
    // Timers run through a host, so SetTimer fails without one.
    EXPECT_FALSE(orphan.SetTimer(1, 10));
}

} // namespace
