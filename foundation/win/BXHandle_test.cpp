/*
 * Checks that BXHandle closes its handle once on destruction, treats null and INVALID_HANDLE_VALUE
 * as empty, moves ownership and gives it up through Detach.
 */
#include "BXHandle.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

HANDLE NewEvent()
{
    return ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

// GetHandleInformation fails on a handle that is no longer open.
bool IsOpenHandle(HANDLE handle)
{
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags) != FALSE;
}

TEST(BXHandle, ClosesItsHandleOnceWhenItEnds)
{
    HANDLE raw = NewEvent();
    ASSERT_NE(raw, nullptr);
    {
        BXHandle handle(raw);
        EXPECT_TRUE(handle.IsValid());
        EXPECT_EQ(handle.Get(), raw);
    }
    EXPECT_FALSE(IsOpenHandle(raw));
}

TEST(BXHandle, NullAndInvalidHandleValueAreNoHandle)
{
    for (HANDLE none : {HANDLE(nullptr), INVALID_HANDLE_VALUE}) {
        BXHandle handle(none);
        EXPECT_FALSE(handle.IsValid());
        handle.Reset();
        EXPECT_FALSE(handle.IsValid());
    }
}

TEST(BXHandle, MoveTransfersOwnershipAndClosesTheOldTarget)
{
    HANDLE first = NewEvent();
    HANDLE second = NewEvent();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    BXHandle a(first);
    BXHandle b(second);

    // Move-assignment closes b's own event before taking a's.
    b = std::move(a);
    EXPECT_FALSE(a.IsValid());
    EXPECT_EQ(b.Get(), first);
    EXPECT_FALSE(IsOpenHandle(second));
    EXPECT_TRUE(IsOpenHandle(first));

    BXHandle c(std::move(b));
    EXPECT_FALSE(b.IsValid());
    EXPECT_EQ(c.Get(), first);
    c.Reset();
    EXPECT_FALSE(IsOpenHandle(first));
}

TEST(BXHandle, DetachGivesUpOwnershipWithoutClosing)
{
    HANDLE raw = NewEvent();
    ASSERT_NE(raw, nullptr);
    {
        BXHandle handle(raw);
        EXPECT_EQ(handle.Detach(), raw);
        EXPECT_FALSE(handle.IsValid());
    }
    EXPECT_TRUE(IsOpenHandle(raw));
    // After Detach the test must close the handle itself.
    EXPECT_NE(::CloseHandle(raw), FALSE);
}

} // namespace
