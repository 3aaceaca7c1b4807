#include "BXToolsImagingFactory.h"

#include "BXWindows.h"

#include <wincodec.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

std::atomic<int> g_creations{0};
std::atomic<bool> g_secondCaller{false};

// Waits for a condition, at most five seconds; whether it came true.
template <typename Condition> bool WaitFor(Condition condition)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// Keeps the creation in progress until the other thread asks for the factory too.
IWICImagingFactory* CreateWhenBothAsk()
{
    ++g_creations;
    WaitFor([] { return g_secondCaller.load(); });
    return BXToolsImagingFactory::CreateSystemFactory();
}

IWICImagingFactory* FailFirstThenCreate()
{
    return g_creations++ == 0 ? nullptr : BXToolsImagingFactory::CreateSystemFactory();
}

// What a decoding thread does with the factory: a small bitmap in its own apartment.
bool MakesABitmap(IWICImagingFactory* factory)
{
    if (factory == nullptr)
        return false;
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IWICBitmap* bitmap = nullptr;
    const bool made =
        SUCCEEDED(factory->CreateBitmap(4, 4, GUID_WICPixelFormat32bppPBGRA, WICBitmapCacheOnLoad, &bitmap)) &&
        bitmap != nullptr;
    if (bitmap != nullptr)
        bitmap->Release();
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return made;
}

} // namespace

TEST(BXToolsImagingFactory, TwoThreadsAtFirstUseGetOneFactoryThatBothCanUse)
{
    g_creations = 0;
    g_secondCaller = false;
    BXToolsImagingFactory shared(&CreateWhenBothAsk);
    IWICImagingFactory* got[2] = {};
    bool used[2] = {};
    std::thread first([&] {
        got[0] = shared.Get();
        used[0] = MakesABitmap(got[0]);
    });
    std::thread second([&] {
        WaitFor([] { return g_creations.load() > 0; });
        g_secondCaller = true;
        got[1] = shared.Get();
        used[1] = MakesABitmap(got[1]);
    });
    first.join();
    second.join();
    EXPECT_EQ(g_creations.load(), 1);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_TRUE(used[0]);
    EXPECT_TRUE(used[1]);
    // The creating thread's apartment has ended; the factory still works.
    EXPECT_TRUE(MakesABitmap(shared.Get()));
}

TEST(BXToolsImagingFactory, AFailedCreationIsTriedAgainAtTheNextCall)
{
    g_creations = 0;
    BXToolsImagingFactory shared(&FailFirstThenCreate);
    EXPECT_EQ(shared.Get(), nullptr);
    IWICImagingFactory* factory = shared.Get();
    EXPECT_NE(factory, nullptr);
    EXPECT_EQ(shared.Get(), factory);
    EXPECT_EQ(g_creations.load(), 2);
}
