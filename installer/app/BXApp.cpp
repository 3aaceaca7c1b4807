/*
 * Runs InitInstance, MessageLoop and ExitInstance once from Run, or around a DLL's first attach
 * and last detach, and keeps the global app for GetApp. BXExecutableApp adds string tables, a
 * random seed, the crash handler, OLE and component loading. BXGraphicalApp keeps the dispatched
 * message for its crash routine, which logs it and starts a crash handler program through a named
 * shared memory block.
 */
#include "BXApp.h"

#include "BXLibrary.h"
#include "BXLog.h"
#include "BXProcessPaths.h"
#include "BXRunProgram.h"
#include "BXSharedMemory.h"
#include "BXStringGlobals.h"
#include "CComponentLoader.h"
#include "CommandLine.h"
#include "IBXTools.h"

#include <ole2.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
BXApp* g_app = nullptr;
}

BXApp* GetApp()
{
    return g_app;
}

BXApp::BXApp()
{
    // The latest constructed app becomes the global one; the destructor clears it only if no later
    // app replaced it.
    g_app = this;
    // Missing media and unopenable files never raise system dialogs.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

BXApp::~BXApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL BXApp::ProcessAttach(HINSTANCE instance, DWORD reason)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // Only the first attach initialises; a failed InitInstance is undone at once and reported
        // as FALSE.
        if (m_attachCount++ == 0) {
            m_instance = instance;
            m_arguments = SplitCommandLine(BXString(BXFromWide(::GetCommandLineW())));
            if (!InitInstance()) {
                ExitInstance();
                return FALSE;
            }
        }
    } else if (reason == DLL_PROCESS_DETACH && m_attachCount > 0 && --m_attachCount == 0) {
        ExitInstance();
    }
    return TRUE;
}

int BXApp::Run(HINSTANCE instance, HINSTANCE, int showCommand)
{
    m_instance = instance;
    m_showCommand = showCommand;
    if (InitInstance())
        MessageLoop();
    // Runs even when InitInstance failed, so ExitInstance must cope with a partial start.
    ExitInstance();
    return m_exitCode;
}

int BXApp::RunFromModule()
{
    return Run(::GetModuleHandleW(nullptr), nullptr, SW_SHOWNORMAL);
}

bool BXApp::InitInstance()
{
    return true;
}

bool BXApp::ExitInstance()
{
    for (const auto& node : m_windowClasses)
        ::UnregisterClassW(node.m_key.W(), m_instance);
    m_windowClasses.RemoveAll();
    return true;
}

// The base has no loop, so Run ends right after InitInstance.
void BXApp::MessageLoop() {}

BXExecutableApp::~BXExecutableApp()
{
    UninitOle();
}

bool BXExecutableApp::InitInstance()
{
    // Counting calls gives two apps started in the same tick different seeds: at tick 5000, 5000
    // and then 5001.
    static std::atomic<unsigned> seedCounter{0};
    BXStringGlobals::Get().RebuildTables(true);
    std::srand(unsigned(::GetTickCount()) + seedCounter++);
    InstallCrashHandler();
    InitOle();
    return LoadComponents();
}

bool BXExecutableApp::ExitInstance()
{
    // Components are unloaded while OLE is still up.
    CComponentLoader::UnloadComponents();
    UninitOle();
    return BXApp::ExitInstance();
}

bool BXExecutableApp::LoadComponents()
{
    BXString error;
    if (CComponentLoader::LoadComponents(m_instance, error))
        return true;
    const BXString module = BXModuleFileName(nullptr);
    const BXString text = BXString::Formatted(
        u"The following module has failed to load:\r\n%s\r\n\r\nIt has reported the following error:\r\n\r\n%s"
        u"\r\n\r\nPlease reinstall the latest version of the program.",
        module, error);
    // The tools component is what shows skinned boxes, so this one is plain.
    ::MessageBoxW(nullptr, text.W(), L"Critical Error", MB_OK);
    return false;
}

bool BXExecutableApp::InitOle()
{
    if (m_comMode == kOleInitialised)
        return true;
    // COM alone is dropped first so that OleInitialize can set up a single-threaded apartment. If
    // OleInitialize fails, as on a free-threaded thread, the mode stays kComNone and UninitOle
    // leaves that thread alone.
    if (m_comMode == kComInitialised) {
        ::CoUninitialize();
        m_comMode = kComNone;
    }
    if (SUCCEEDED(::OleInitialize(nullptr)))
        m_comMode = kOleInitialised;
    return true;
}

void BXExecutableApp::UninitOle()
{
    if (m_comMode == kComInitialised)
        ::CoUninitialize();
    else if (m_comMode == kOleInitialised)
        ::OleUninitialize();
    m_comMode = kComNone;
}

void BXGraphicalApp::MessageLoop()
{
    // Our own loop rather than the window service's: the crash routine reports
    // the message being dispatched, so the loop must keep it in m_message.
    while (::GetMessageW(&m_message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&m_message);
        ::DispatchMessageW(&m_message);
    }
}

namespace {

BXGraphicalApp* g_crashApp = nullptr;
// Twelve bytes hold the three 32-bit fields that CrashRoutine writes.
std::unique_ptr<BXSharedMemory> g_crashInfo;
// Checked and set at entry: a second crash, on any thread, returns at once.
std::atomic<bool> g_crashRoutineRan{false};

LONG WINAPI CrashFilter(EXCEPTION_POINTERS* pointers)
{
    BXGraphicalApp::CrashRoutine(pointers);
    // After logging, the exception goes on to the next filter or to the system's handling.
    return EXCEPTION_CONTINUE_SEARCH;
}

void PureCallHandler()
{
    BXGraphicalApp::CrashRoutine(nullptr);
}

} // namespace

void BXGraphicalApp::InstallCrashHandler()
{
    g_crashApp = this;
    g_crashInfo =
        std::make_unique<BXSharedMemory>(BXString::Formatted(u"BXCrashInfo%d", int32_t(::GetCurrentProcessId())), 12);
    ::SetUnhandledExceptionFilter(&CrashFilter);
    ::_set_purecall_handler(&PureCallHandler);
}

void BXGraphicalApp::CrashRoutine(EXCEPTION_POINTERS* pointers)
{
    EXCEPTION_RECORD ownRecord{};
    alignas(16) CONTEXT ownContext{};
    EXCEPTION_POINTERS ownPointers{&ownRecord, &ownContext};
    if (pointers == nullptr) {
        ownContext.ContextFlags = CONTEXT_FULL;
        ::RtlCaptureContext(&ownContext);
        pointers = &ownPointers;
    }
    ::LockSetForegroundWindow(LSFW_UNLOCK);
    // Only the first crash gets past exchange; the flag is set even when no log service exists.
    if (g_crashRoutineRan.exchange(true) || BXGetToolsService(&IBXToolsDLL::GetLog) == nullptr)
        return;
    BXLog(BXLogId::CrashStart);
    if (g_crashApp != nullptr) {
        const MSG& message = g_crashApp->m_message;
        BXLog(BXLogId::CrashMessage, int32_t(message.message), int32_t(message.wParam), int32_t(message.lParam));
        // For this message, wParam is read as a pointer to at least two int32 values.
        if (message.message == kProductCommandMessage && message.wParam != 0) {
            const auto* command = reinterpret_cast<const int32_t*>(message.wParam);
            BXLog(BXLogId::CrashCommand, command[0], command[1]);
        }
    }
    if (!g_crashInfo || !g_crashInfo->IsValid()) {
        BXLog(BXLogId::CrashNoInfoBlock);
        return;
    }
    const uint32_t fields[3] = {uint32_t(::GetCurrentProcessId()), uint32_t(::GetCurrentThreadId()),
                                uint32_t(reinterpret_cast<uintptr_t>(pointers))};
    std::memcpy(g_crashInfo->Data(), fields, sizeof(fields));
    BXString program = GetProcessPaths().GetProgramPath();
    program.AppendPath(u"BXCrashHandler.exe");
    RunAndWait(program, true, g_crashInfo->GetName());
}
