/*
 * Tests the pump functions with a message-only window whose procedure counts WM_APP and WM_PAINT
 * in globals. SetUp resets the counters and empties the queue, so only the messages a test posts
 * are seen.
 */
#include "BXMessagePump.h"

#include "BXWindows.h"

#include <gtest/gtest.h>

namespace {

int g_seen = 0;
int g_painted = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP)
        ++g_seen;
    // BeginPaint and EndPaint validate the update region, so one dispatched WM_PAINT clears it and
    // no further paint follows.
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        ::BeginPaint(window, &paint);
        ::EndPaint(window, &paint);
        ++g_painted;
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class MessagePumpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = CountingProc;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"BXMessagePumpTest";
        ::RegisterClassW(&windowClass);
        // HWND_MESSAGE makes a message-only window: it gets posted messages but is never shown or
        // painted.
        m_window = ::CreateWindowExW(0, L"BXMessagePumpTest", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     windowClass.hInstance, nullptr);
        ASSERT_NE(m_window, nullptr);
        g_seen = 0;
        g_painted = 0;
        MSG stale;
        // Drains anything left from earlier tests before the counters matter.
        while (::PeekMessageW(&stale, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    void TearDown() override { ::DestroyWindow(m_window); }

    HWND m_window = nullptr;
};

TEST_F(MessagePumpTest, DispatchesEveryPendingMessageWithoutWaiting)
{
    for (int i = 0; i < 3; ++i)
        ::PostMessageW(m_window, WM_APP, 0, 0);
    EXPECT_TRUE(BXDispatchPendingMessages());
    EXPECT_EQ(g_seen, 3);
    // A second call on an empty queue returns at once with nothing dispatched, which shows the
    // pump does not wait.
    EXPECT_TRUE(BXDispatchPendingMessages());
    EXPECT_EQ(g_seen, 3);
}

TEST_F(MessagePumpTest, QuitStopsThePumpAndStaysForTheLoopAbove)
{
    for (bool (*pump)() : {&BXDispatchPendingMessages, &BXDispatchPendingMessagesButPaint}) {
        g_seen = 0;
        ::PostMessageW(m_window, WM_APP, 0, 0);
        ::PostQuitMessage(7);
        // The posted WM_APP is dispatched before WM_QUIT, which is only retrieved once the queue
        // is otherwise empty; the pump then returns false.
        EXPECT_FALSE(pump());
        EXPECT_EQ(g_seen, 1);
        MSG message;
        // The quit the pump saw is still pending with its code 7, so an outer loop would still
        // end.
        ASSERT_TRUE(::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
        EXPECT_EQ(message.wParam, 7u);
    }
}

TEST_F(MessagePumpTest, ButPaintLeavesTheRepaintPendingAndDispatchesTheRest)
{
    // A visible top-level window, unlike the message-only one, receives WM_PAINT.
    HWND window = ::CreateWindowExW(0, L"BXMessagePumpTest", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window, nullptr);
    BXDispatchPendingMessages();
    ASSERT_GE(g_painted, 1) << "a shown window paints once";
    g_painted = 0;

    ::InvalidateRect(window, nullptr, FALSE);
    ::PostMessageW(window, WM_APP, 0, 0);
    ::PostMessageW(m_window, WM_APP, 0, 0);
    // Both WM_APP messages are dispatched, one per window, while the invalidated region stays
    // pending.
    EXPECT_TRUE(BXDispatchPendingMessagesButPaint());
    EXPECT_EQ(g_seen, 2);
    EXPECT_EQ(g_painted, 0);
    EXPECT_TRUE(::GetUpdateRect(window, nullptr, FALSE));

    // The full pump then paints exactly once and leaves no update region.
    EXPECT_TRUE(BXDispatchPendingMessages());
    EXPECT_EQ(g_painted, 1);
    EXPECT_FALSE(::GetUpdateRect(window, nullptr, FALSE));
    ::DestroyWindow(window);
}

} // namespace
