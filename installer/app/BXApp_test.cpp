// The application's COM set-up: the user-interface thread must end up in a
// single-threaded apartment (screen readers reach the windows through it),
// and leaving must undo only what start-up did.
#include "BXApp.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <thread>

namespace {

class ComProbeApp : public BXExecutableApp {
public:
    int Mode() const { return m_comMode; }
};

// Whether the calling thread is in a single-threaded apartment: joining one
// succeeds (and is undone), joining the free-threaded one is refused.
bool InSingleThreadedApartment()
{
    const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(hr))
        ::CoUninitialize();
    return hr == S_FALSE;
}

bool InAnyApartment()
{
    const HRESULT hr = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(hr))
        ::CoUninitialize();
    return hr != S_OK;
}

template <class Body> void OnFreshThread(Body body)
{
    std::thread thread(body);
    thread.join();
}

} // namespace

TEST(BXAppTest, InitOlePutsTheThreadInASingleThreadedApartmentUntilUninitOle)
{
    OnFreshThread([] {
        ComProbeApp app;
        ASSERT_FALSE(InAnyApartment());
        app.InitOle();
        EXPECT_EQ(app.Mode(), BXExecutableApp::kOleInitialised);
        EXPECT_TRUE(InSingleThreadedApartment());
        // A second start-up call must not stack a second initialisation.
        app.InitOle();
        app.UninitOle();
        EXPECT_EQ(app.Mode(), BXExecutableApp::kComNone);
        EXPECT_FALSE(InAnyApartment());
    });
}

TEST(BXAppTest, AThreadAlreadyFreeThreadedIsLeftAsItsOwnerSetItUp)
{
    OnFreshThread([] {
        ASSERT_EQ(::CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        {
            ComProbeApp app;
            app.InitOle();
            EXPECT_EQ(app.Mode(), BXExecutableApp::kComNone);
            app.UninitOle();
        }
        // The owner's apartment survives the application's exit.
        EXPECT_TRUE(InAnyApartment());
        EXPECT_FALSE(InSingleThreadedApartment());
        ::CoUninitialize();
        EXPECT_FALSE(InAnyApartment());
    });
}
