// The framework's crash-handler test program: a graphical application that
// installs the crash handler, loads BXTools.dll from its own folder and then
// crashes as its argument asks: "/Crash" (access violation while the product
// command message is dispatched) or "/CrashTwice" (a second thread crashes
// once the reporter has recorded itself in the product journal).
#include "BXApp.h"
#include "BXLog.h"
#include "BXProcessPaths.h"
#include "IBXTools.h"

#include <process.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The crash is tied to the framework's product command message, so the fault happens while that
// message is being dispatched.
constexpr UINT kCrashMessage = BXGraphicalApp::kProductCommandMessage;
// Its address travels as the wParam of the posted crash message.
int32_t g_command[2] = {7, 42};

void Crash()
{
    // volatile keeps the null write from being optimised away, so the fault really happens at run
    // time.
    volatile int* nowhere = nullptr;
    *nowhere = 1;
}

// Reads the whole journal on every call and looks for the reporter executable's name anywhere in
// it. A journal that cannot be opened gives empty text and false.
bool ReporterHasStarted(const wchar_t* journal)
{
    std::ifstream file(journal, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str().find("BXCrashHandler.exe") != std::string::npos;
}

unsigned __stdcall SecondCrash(void*)
{
    // Without BX_PRODUCT_JOURNAL there is nothing to wait for, so the thread ends without
    // crashing.
    const wchar_t* journal = ::_wgetenv(L"BX_PRODUCT_JOURNAL");
    if (journal == nullptr)
        return 1;
    // Polls every 20 ms and gives up after 60000 ms. The unsigned subtraction keeps the elapsed
    // time right across a GetTickCount wrap.
    const DWORD start = ::GetTickCount();
    while (!ReporterHasStarted(journal)) {
        if (::GetTickCount() - start > 60000)
            return 1;
        ::Sleep(20);
    }
    // The log entry is flushed before the crash so that it is written even though the process dies
    // next.
    BXLog(BXLogId::CrashTestSecondCrash);
    BXLogFlush();
    Crash();
    return 0;
}

LRESULT CALLBACK CrashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kCrashMessage) {
        Crash();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

class CCrashTestApp final : public BXGraphicalApp {
public:
    bool InitInstance() override
    {
        InstallCrashHandler();
        BXString folder = GetProcessPaths().GetExecutablePath();
        folder.StripFileName();
        GetProcessPaths().SetProgramPath(folder, false, false);
        HMODULE module = ::LoadLibraryW((folder + u"BXTools.dll").W());
        // A missing DLL, entry point or interface version leaves tools null, and BXSetTools runs
        // only when Initialize succeeds. In every case the app still goes on to crash.
        auto entry = module != nullptr ? reinterpret_cast<BXGetToolsFunction>(
                                             reinterpret_cast<void*>(::GetProcAddress(module, kBXToolsEntryName)))
                                       : nullptr;
        IBXToolsDLL* tools = entry != nullptr ? entry(kBXToolsInterfaceVersion) : nullptr;
        BXString error;
        BXDllStringRef out(error);
        if (tools != nullptr && tools->Initialize(m_instance, &out))
            BXSetTools(tools);

        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = CrashWindowProc;
        windowClass.hInstance = m_instance;
        windowClass.lpszClassName = L"BXCrashTestWindow";
        ::RegisterClassW(&windowClass);
        // A message-only window (HWND_MESSAGE) gives the posted message a target without showing
        // anything.
        HWND window =
            ::CreateWindowExW(0, L"BXCrashTestWindow", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, m_instance, nullptr);
        const BXString mode = m_arguments.GetCount() > 0 ? m_arguments[0] : BXString();
        // The second thread starts before the message is posted. Its handle is closed at once
        // because nothing waits on it.
        if (mode == BXString(u"/CrashTwice"))
            ::CloseHandle(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, &SecondCrash, nullptr, 0, nullptr)));
        ::PostMessageW(window, kCrashMessage, WPARAM(reinterpret_cast<uintptr_t>(g_command)), 0);
        return true;
    }
};

CCrashTestApp g_app;

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR, int showCommand)
{
    BXApp* app = GetApp();
    BXStringArray& arguments = app->GetArguments();
    // Starting at 1 skips the program name. The remaining arguments are stored before Run, and
    // InitInstance reads the first of them as the mode.
    for (int i = 1; i < __argc; ++i)
        arguments.Add(BXString(BXFromWide(__wargv[i])));
    return app->Run(instance, previous, showCommand);
}
