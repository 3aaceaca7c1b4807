/*
 * Tests the callback lifetime rules: a deleted target loses its records and gets no call, a target
 * deleted by an earlier handler of the same firing is skipped, and a source destroyed first still
 * lets the target tell its own watchers. Record logs each delivery and deletes g_deleteOnDelivery
 * once.
 */
#include "BXStatic.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<BXWndEvents*> g_delivered;
BXWnd* g_deleteOnDelivery = nullptr;

void Record(BXWndEvents* target)
{
    g_delivered.push_back(target);
    if (BXWnd* doomed = g_deleteOnDelivery) {
        // Cleared before the delete, so a later delivery in the same firing does not delete the
        // window a second time.
        g_deleteOnDelivery = nullptr;
        delete doomed;
    }
}

class BXCallbackWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_delivered.clear();
        g_deleteOnDelivery = nullptr;
    }
};

TEST_F(BXCallbackWndTest, DestroyedTargetGetsNoCallback)
{
    BXStatic source;
    auto* target = new BXStatic;
    BXStatic survivor;
    source.RegisterCallback(nullptr, target, BXCallbackWnd::kClickEvent, &Record);
    source.RegisterCallback(nullptr, &survivor, BXCallbackWnd::kClickEvent, &Record);
    delete target;
    EXPECT_TRUE(source.Fire(BXCallbackWnd::kClickEvent));
    EXPECT_EQ(g_delivered, std::vector<BXWndEvents*>{&survivor});
    // Only the survivor's record is left; the deleted target's watch erased its record.
    EXPECT_EQ(source.GetCallbacks().size(), 1u);
}

TEST_F(BXCallbackWndTest, TargetDestroyedByAnEarlierHandlerOfTheSameEventIsSkipped)
{
    BXStatic source;
    BXStatic first;
    auto* second = new BXStatic;
    source.RegisterCallback(nullptr, &first, BXCallbackWnd::kClickEvent, &Record);
    source.RegisterCallback(nullptr, second, BXCallbackWnd::kClickEvent, &Record);
    g_deleteOnDelivery = second;
    EXPECT_TRUE(source.Fire(BXCallbackWnd::kClickEvent));
    // Fire still returns true, because only the target was deleted, not the source.
    EXPECT_EQ(g_delivered, std::vector<BXWndEvents*>{&first});
}

TEST_F(BXCallbackWndTest, SourceGoneFirstLeavesTheTargetFreeToGo)
{
    auto target = std::make_unique<BXStatic>();
    BXWndPtr watch(target.get());
    {
        BXStatic source;
        source.RegisterCallback(nullptr, target.get(), BXCallbackWnd::kClickEvent, &Record);
    }
    // The source's watch on the target went with it; the target still tells
    // its own watchers.
    target.reset();
    // The source's records and watch went with the source, and the target's deletion still reached
    // the test's own watch, which now reads null.
    EXPECT_EQ(watch.Get(), nullptr);
    EXPECT_TRUE(g_delivered.empty());
}

} // namespace
