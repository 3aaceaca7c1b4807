/*
 * Checks that copy results come back in hand-over order even when the threads finish out of order.
 * A second test checks that ending the workers without taking any result still completes every
 * copy handed over.
 */
#include "CCopyWorkers.h"

#include "BXScopedTempFolder.h"
#include "BXWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

BXString Bx(const fs::path& path)
{
    return BXString(path.wstring().c_str());
}

// Polls at most 3000 times at 10 ms each, roughly 30 seconds. If nothing is taken, error keeps
// 0xFFFFFFFF, which matches no expected result, so the test fails instead of hanging.
uint32_t TakeWithin(CCopyWorkers& workers)
{
    uint32_t error = 0xFFFFFFFF;
    for (int tries = 0; tries < 3000 && !workers.TakeOldest(10, error); ++tries) {
    }
    return error;
}

TEST(CCopyWorkers, ResultsComeBackInTheOrderHandedOver)
{
    BXScopedTempFolder temp;
    CCopyWorkers workers(2);
    std::vector<uint32_t> expected;
    for (int i = 0; i < 60; ++i) {
        // Every seventh source is missing; big and small files finish out of order on the threads.
        const bool missing = i % 7 == 3;
        const fs::path source = temp.Path() / ("in" + std::to_string(i));
        if (!missing)
            temp.WriteFile(source.filename(), std::string(i % 5 == 0 ? 700000 : i, char('a' + i % 26)));
        workers.Submit(Bx(source), Bx(temp.Path() / ("out" + std::to_string(i))));
        expected.push_back(missing ? uint32_t(ERROR_FILE_NOT_FOUND) : 0u);
    }
    // All 60 count as pending before any take, whether or not they are done yet.
    EXPECT_EQ(workers.GetPending(), 60);
    std::vector<uint32_t> results;
    for (int i = 0; i < 60; ++i)
        results.push_back(TakeWithin(workers));
    EXPECT_EQ(results, expected);
    EXPECT_EQ(workers.GetPending(), 0);
    uint32_t error = 0;
    // An empty queue returns false at once, even with a zero wait.
    EXPECT_FALSE(workers.TakeOldest(0, error)) << "nothing handed over";
    for (int i = 0; i < 60; ++i) {
        if (expected[size_t(i)] == 0) {
            EXPECT_EQ(temp.ReadFile("out" + std::to_string(i)), temp.ReadFile("in" + std::to_string(i))) << i;
        }
    }
}

TEST(CCopyWorkers, EndingFinishesEveryCopyHandedOver)
{
    BXScopedTempFolder temp;
    {
        CCopyWorkers workers(2);
        for (int i = 0; i < 20; ++i) {
            temp.WriteFile("in" + std::to_string(i), std::string(200000, char('a' + i)));
            workers.Submit(Bx(temp.Path() / ("in" + std::to_string(i))), Bx(temp.Path() / ("out" + std::to_string(i))));
        }
    }
    // The files are read only after the destructor has joined the threads. A worker returns only
    // once no unstarted job is left, and only after its own copy has finished.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(temp.ReadFile("out" + std::to_string(i)), std::string(200000, char('a' + i))) << i;
}

} // namespace
