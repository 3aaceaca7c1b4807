/*
 * Runs a helper program from the test binaries, copied into a temporary folder, with a
 * message-only probe window as the busy window. The helper acts on its arguments and leaves
 * ".args" and ".pid" files beside itself, which the tests read back. The probe counts a message
 * posted before the wait and timer ticks during it. This shows messages were dispatched while the
 * window was disabled and its enabled state was restored afterwards. The last test runs the
 * finishing program through CPluginStepMachineActions by pointing the process's program path at a
 * copy of the helper.
 */
#include "CPumpingWait.h"

#include "BXProcessPaths.h"
#include "BXScopedTempFolder.h"
#include "CEngineTestSupport.h"
#include "CEngineTestTools.h"
#include "CPluginStep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr UINT kProbeMessage = WM_APP + 7;
constexpr UINT_PTR kTimerId = 1;

// A window that counts what reaches it during a wait: a posted probe (and
// whether the busy window was disabled when it came) and timer ticks.
class CProbeWindow {
public:
    CProbeWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &CProbeWindow::Procedure;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"BXPumpingWaitProbe";
        ::RegisterClassW(&windowClass);
        // HWND_MESSAGE creates a window that only receives messages; this is passed so the
        // procedure can find the object.
        m_window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, HWND_MESSAGE,
                                     nullptr, windowClass.hInstance, this);
    }
    ~CProbeWindow() { ::DestroyWindow(m_window); }
    HWND Handle() const { return m_window; }

    int probes = 0;
    int ticks = 0;
    bool disabledAtProbe = false;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Stores the object on the first creation message; earlier messages find no object and go
        // to the default procedure.
        if (message == WM_NCCREATE)
            ::SetWindowLongPtrW(window, GWLP_USERDATA,
                                LONG_PTR(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<CProbeWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self != nullptr && message == kProbeMessage) {
            ++self->probes;
            // Records whether the wait had disabled the window when the posted probe was
            // dispatched.
            self->disabledAtProbe = !::IsWindowEnabled(window);
            return 0;
        }
        if (self != nullptr && message == WM_TIMER && wParam == kTimerId) {
            ++self->ticks;
            return 0;
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }

    HWND m_window = nullptr;
};

std::wstring ReadWide(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reads the file's bytes as wchar_t, two bytes each; an odd trailing byte is dropped.
    return std::wstring(reinterpret_cast<const wchar_t*>(bytes.data()), bytes.size() / sizeof(wchar_t));
}

bool ProcessIsGone(DWORD processId)
{
    // A process that cannot be opened counts as gone, as does one whose handle is already
    // signaled.
    HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
    if (process == nullptr)
        return true;
    const bool gone = ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
    ::CloseHandle(process);
    return gone;
}

class PumpingWaitTest : public ::testing::Test {
protected:
    PumpingWaitTest()
    {
        program = temp.Path() / "Finisher.exe";
        // Each test gets its own copy, so the .args and .pid files written beside it do not mix
        // between tests.
        fs::copy_file(fs::path(TestBinaryFolder()) / "bx_engine_finisher.exe", program);
    }
    BXString Program() const { return BXString(BXFromWide(program.wstring().c_str())); }

    CEngineTestTools tools;
    BXScopedTempFolder temp;
    fs::path program;
    CProbeWindow probe;
};

TEST_F(PumpingWaitTest, HungProgramIsGivenUpAtTheLimitWhileMessagesKeepFlowing)
{
    ASSERT_NE(probe.Handle(), nullptr);
    ::PostMessageW(probe.Handle(), kProbeMessage, 0, 0);
    ::SetTimer(probe.Handle(), kTimerId, 20, nullptr);
    // The probe was posted before the call, so only the wait's pumping can dispatch it; the 20 ms
    // timer shows pumping went on throughout.
    constexpr uint32_t kLimitMs = 3000;

    const ULONGLONG begin = ::GetTickCount64();
    int32_t exitCode = 12345;
    EXPECT_FALSE(RunProgramPumping(Program(), u"--hang", kLimitMs, probe.Handle(), &exitCode));
    const ULONGLONG elapsed = ::GetTickCount64() - begin;
    ::KillTimer(probe.Handle(), kTimerId);

    // At least the limit, and below limit plus 6000: the 5000 ms wait after termination plus a
    // margin.
    EXPECT_GE(elapsed, kLimitMs);
    EXPECT_LT(elapsed, kLimitMs + 6000);
    // Not written when the program is given up.
    EXPECT_EQ(exitCode, 12345);
    EXPECT_EQ(probe.probes, 1);
    EXPECT_TRUE(probe.disabledAtProbe);
    EXPECT_GT(probe.ticks, 0);
    EXPECT_TRUE(::IsWindowEnabled(probe.Handle()));
    EXPECT_TRUE(tools.Logged(int32_t(BXLogId::PumpingWaitGaveUp)));
    const std::wstring pid = ReadWide(program.wstring() + L".pid");
    ASSERT_FALSE(pid.empty());
    // The helper's recorded process id must no longer be running, so the termination took effect.
    EXPECT_TRUE(ProcessIsGone(DWORD(std::stoul(pid))));
}

TEST_F(PumpingWaitTest, ProgramThatExitsEndsTheWaitWithItsCode)
{
    ::PostMessageW(probe.Handle(), kProbeMessage, 0, 0);
    int32_t exitCode = -1;
    // The helper ends by itself well inside the 60 s limit, and its exit code 7 is passed back.
    EXPECT_TRUE(RunProgramPumping(Program(), u"/RegDLL --exit=7", 60000, probe.Handle(), &exitCode));

    EXPECT_EQ(exitCode, 7);
    EXPECT_EQ(probe.probes, 1);
    EXPECT_TRUE(probe.disabledAtProbe);
    EXPECT_TRUE(::IsWindowEnabled(probe.Handle()));
    // The arguments reach the program unchanged.
    EXPECT_EQ(ReadWide(program.wstring() + L".args"), L"/RegDLL --exit=7");
    EXPECT_TRUE(tools.Logged(int32_t(BXLogId::PumpingWaitEnded)));
    EXPECT_FALSE(tools.Logged(int32_t(BXLogId::PumpingWaitGaveUp)));
}

TEST_F(PumpingWaitTest, MissingProgramFailsAndLeavesAWindowDisabledByItsOwnerAlone)
{
    ::EnableWindow(probe.Handle(), FALSE);
    // The start fails before the window is touched, so the owner's disabled state stands.
    EXPECT_FALSE(RunProgramPumping(Program() + u".missing", u"", 60000, probe.Handle()));
    EXPECT_TRUE(tools.Logged(int32_t(BXLogId::PumpingWaitNotStarted)));
    EXPECT_FALSE(::IsWindowEnabled(probe.Handle()));

    // A successful run also leaves the owner-disabled window disabled, as CDisabledWindow found
    // it.
    EXPECT_TRUE(RunProgramPumping(Program(), u"", 60000, probe.Handle()));
    EXPECT_FALSE(::IsWindowEnabled(probe.Handle()));
}

TEST_F(PumpingWaitTest, PluginStepRunsTheProductsFinishingProgramThroughTheWait)
{
    fs::create_directories(temp.Path() / "Product");
    fs::copy_file(program, temp.Path() / "Product" / "PackageInstaller.exe");
    // Saved and restored so that later tests see the usual program path.
    const BXString saved = GetProcessPaths().GetProgramPath();
    GetProcessPaths().SetProgramPath(BXString(BXFromWide((temp.Path() / "Product").wstring().c_str())) + u"\\", false,
                                     false);
    // No busy window is given, so the thread's active window, if any, is used.
    CPluginStepMachineActions actions(u"C:\\Dest\\");
    const bool ran = actions.RunFinishingProgram(u"/RegDLL Shell Extensions");
    GetProcessPaths().SetProgramPath(saved, false, false);

    EXPECT_TRUE(ran);
    EXPECT_EQ(ReadWide(temp.Path() / "Product" / "PackageInstaller.exe.args"), L"/RegDLL Shell Extensions");
    EXPECT_TRUE(tools.Logged(int32_t(BXLogId::PumpingWaitEnded)));
}

} // namespace
