/*
 * Tests the loader both ways: with a path where no library exists, and with the system library
 * used on a real STATIC popup window. The first test calls each entry point twice, then counts the
 * LoadLibraryFailed lines BXTestTools captured, to show one logged failure that names the path.
 * The second checks that the standard object reports the client role and survives a
 * LresultFromObject and ObjectFromLresult round trip. It also checks that
 * AccessibleObjectFromWindow answers for the same window and that nothing was logged.
 */
#include "BXAccessibilityLibrary.h"

#include "BXComPtr.h"
#include "BXLog.h"
#include "BXScopedTempFolder.h"
#include "BXTestTools.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A plain top-level window the standard accessible object can describe.
class PlainWindow {
public:
    // A parentless popup that is never shown; the tests assert the handle is non-null before using
    // it.
    PlainWindow()
        : m_hwnd(::CreateWindowExW(0, L"STATIC", L"Plain", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~PlainWindow() { ::DestroyWindow(m_hwnd); }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

int CountLines(BXTestTools& tools, BXLogId id)
{
    int count = 0;
    for (const BXTestTools::Line& line : tools.Lines())
        count += line.id == int32_t(id) ? 1 : 0;
    return count;
}

} // namespace

TEST(BXAccessibilityLibrary, ALibraryThatCannotBeLoadedIsLoggedOnceAndEveryCallFails)
{
    BXTestTools tools;
    BXScopedTempFolder temp;
    // A file name inside the scoped temporary folder, where the test places no file.
    const BXString missing = BXString(temp.Path().u16string().c_str()) + u"\\oleacc.dll";
    BXAccessibilityLibrary library(missing);
    PlainWindow window;
    ASSERT_NE(window.Get(), nullptr);

    for (int round = 0; round < 2; ++round) {
        // Seeded with a non-null value so that the check after the call shows the call cleared it.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(library.CreateStdAccessibleObject(window.Get(), OBJID_CLIENT, __uuidof(IAccessible), &object),
                  E_NOTIMPL);
        EXPECT_EQ(object, nullptr);
        object = reinterpret_cast<void*>(1);
        EXPECT_EQ(library.AccessibleObjectFromWindow(window.Get(), DWORD(OBJID_CLIENT), __uuidof(IAccessible), &object),
                  E_NOTIMPL);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(library.LresultFromObject(__uuidof(IAccessible), 0, nullptr), 0);
    }
    // Asserted first, so the path check below runs over exactly one failure line.
    ASSERT_EQ(CountLines(tools, BXLogId::LoadLibraryFailed), 1);
    for (const BXTestTools::Line& line : tools.Lines()) {
        if (line.id == int32_t(BXLogId::LoadLibraryFailed)) {
            EXPECT_NE(line.text.find(missing.GetString()), std::u16string::npos);
        }
    }
}

TEST(BXAccessibilityLibrary, TheSystemLibraryDescribesAWindowAndHandsItsObjectOver)
{
    // Handing an object over marshals it: COM on this thread.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BXTestTools tools;
    PlainWindow window;
    ASSERT_NE(window.Get(), nullptr);
    // The shared, never-destroyed instance, so its loaded state carries over to any later test in
    // the process.
    BXAccessibilityLibrary& library = BXAccessibilityLibrary::System();

    BXComPtr<IAccessible> standard;
    ASSERT_EQ(library.CreateStdAccessibleObject(window.Get(), OBJID_CLIENT, __uuidof(IAccessible), standard.PutVoid()),
              S_OK);
    ASSERT_TRUE(standard);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    ASSERT_EQ(standard->get_accRole(self, &role), S_OK);
    EXPECT_EQ(role.vt, VT_I4);
    EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);

    const LRESULT answer = library.LresultFromObject(__uuidof(IAccessible), 0, standard.Get());
    // A positive result is a reference that ObjectFromLresult below turns back into an interface.
    ASSERT_GT(answer, 0);
    BXComPtr<IAccessible> handedOver;
    EXPECT_EQ(::ObjectFromLresult(answer, __uuidof(IAccessible), 0, handedOver.PutVoid()), S_OK);
    EXPECT_TRUE(handedOver);
    BXComPtr<IAccessible> fromWindow;
    EXPECT_EQ(library.AccessibleObjectFromWindow(window.Get(), DWORD(OBJID_CLIENT), __uuidof(IAccessible),
                                                 fromWindow.PutVoid()),
              S_OK);
    EXPECT_TRUE(fromWindow);
    EXPECT_EQ(CountLines(tools, BXLogId::LoadLibraryFailed), 0);
    // References are released before CoUninitialize, while the apartment they belong to still
    // exists.
    handedOver.Reset();
    fromWindow.Reset();
    standard.Reset();
    // SUCCEEDED also covers S_FALSE (COM already initialized on this thread), which must be
    // balanced too.
    if (SUCCEEDED(com))
        ::CoUninitialize();
}
