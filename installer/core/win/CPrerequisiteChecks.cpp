/*
 * Runs the checks that must pass before the wizard: administrative rights, a running copy of the
 * product, the browser, the processor and the operating system. Each failing check shows its own
 * message and returns false, and RunPrerequisiteChecks stops at the first failure. Between the
 * running-copy check and the browser check it asks the installed copy's service program to stop,
 * and that outcome never stops setup. Each check logs its outcome.
 */
#include "CPrerequisiteChecks.h"

#include "BXLog.h"
#include "BXCpuFeatures.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "BXRunProgram.h"
#include "BXSystemFacts.h"
#include "BXVersion64.h"
#include "CInstallOptions.h"
#include "CMessages.h"
#include "CNeedInternetExplorerDlg.h"
#include "CProductKeys.h"
#include "IBXTools.h"
#include "OsInfo.h"

namespace {

constexpr const BXChar* kBrenixKey = u"Software\\Brenix";
constexpr const BXChar* kRightsCheckKey = u"Rights Check";
constexpr const BXChar* kRightsCheckData = u"Rights OK";
// A product asked to close shuts down in its own time; it gets this long.
constexpr double kCloseWaitSeconds = 5.0;

IBXSettings* Settings()
{
    return BXGetToolsService(&IBXToolsDLL::GetSettings);
}

// A translated piece with its %s filled.
BXString Piece(const BXChar* literal, const BXString& name)
{
    // The template is translated before %s is filled, so the translation sees the literal with its
    // placeholder.
    return BXString::Formatted(Translate(literal).GetString(), name);
}

bool CheckRights()
{
    if (CheckAdminRights()) {
        BXLog(BXLogId::RightsCheckPassed);
        return true;
    }
    BXLog(BXLogId::RightsCheckFailed);
    ShowMessage(nullptr,
                Translate(u"Sorry, but you do not have sufficient rights to install the program.\r\n") +
                    Translate(u"Please make sure you have administrative rights before you begin the installation."),
                Translate(u"Information"));
    return false;
}

void WaitForProductToClose(IBXSettings& settings)
{
    LARGE_INTEGER frequency{};
    LARGE_INTEGER start{};
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    // Polls every 10 ms until the product is gone or five seconds have passed, and never reports
    // failure itself. For example, a frequency of 10,000,000 with 25,000,000 ticks elapsed gives
    // 2,500 ms, which is 2.5 s, so polling continues.
    for (;;) {
        if (!settings.IsProductRunning())
            return;
        LARGE_INTEGER now{};
        ::QueryPerformanceCounter(&now);
        const double elapsedMs = double(now.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
        if (elapsedMs / 1000.0 >= kCloseWaitSeconds)
            return;
        // Polling without a pause would take the processor from the product that is shutting down.
        ::Sleep(10);
    }
}

// A short name containing the searched substring, folded to lower case, gets WM_CLOSE posted to
// the product's window and a wait even if the post failed. Any other product is asked through the
// settings service and is waited for only when the request was delivered.
void CloseProduct(IBXSettings& settings, const BXString& shortName)
{
    // Lower-cased here: the text service that would fold case may be missing.
    BXString folded(shortName);
    folded.MakeLower();
    if (folded.Find(u"rendix") >= 0) {
        HWND window = static_cast<HWND>(settings.GetProductWindow());
        const bool posted = window != nullptr && ::PostMessageW(window, WM_CLOSE, 1, 0) != FALSE;
        BXLog(BXLogId::RunningCopyCloseMessage, posted ? u"posted" : u"not posted");
        WaitForProductToClose(settings);
        return;
    }
    const bool asked = settings.RequestProductClose();
    BXLog(BXLogId::RunningCopyCloseRequest, asked ? u"delivered" : u"not delivered");
    // The request is only delivered: without a wait the product would be
    // reported as not closing while it is still shutting down.
    if (asked)
        WaitForProductToClose(settings);
}

bool CheckRunningCopy()
{
    IBXSettings* settings = Settings();
    // Without the settings service the check passes, since nothing can be detected.
    if (settings == nullptr || !settings->IsProductRunning())
        return true;
    const BXString displayName = GetProductName(1);
    const BXString shortName = GetProductName(0);
    BXLog(BXLogId::RunningCopyFound, displayName);

    // A silent run skips the question and closes the product without asking.
    if (!GetInstallOptions().Silent) {
        const BXString question = Piece(u"Install Wizard has detected a running copy of %s.\r\n\r\n", displayName) +
                                  Piece(u"Do you want Install Wizard to close %s and continue setup?", displayName);
        if (ShowQuestion(nullptr, question, displayName + Translate(u" Open")) != kAnswerYes) {
            BXLog(BXLogId::RunningCopyKept);
            return false;
        }
    }

    // After the close attempt the user gets one chance to close the product by hand before
    // pressing OK; if it is still running after that, the check fails.
    CloseProduct(*settings, shortName);
    if (!settings->IsProductRunning())
        return true;

    ShowMessage(nullptr,
                Piece(u"Install Wizard could not close the running copy of %s.\r\n", shortName) +
                    Piece(u"Please manually close %s and then press 'OK'.\r\n\r\n", shortName) +
                    Piece(u"If you can not close %s restart your computer and run Install Wizard again.", shortName),
                Translate(u"Please Close ") + shortName);
    if (!settings->IsProductRunning())
        return true;

    BXLog(BXLogId::RunningCopyStays);
    ShowMessage(nullptr,
                Piece(u"%s is still running.  Install Wizard can not continue.\r\n\r\n", shortName) +
                    Translate(u"Please restart your computer and run Install Wizard again."),
                Translate(u"Install Wizard Error"));
    return false;
}

void StopService()
{
    // An empty program path means there is no installed copy, so there is no service to stop.
    const BXString folder = GetProcessPaths().GetProgramPath();
    if (folder.IsEmpty()) {
        BXLog(BXLogId::ServiceNoInstalledCopy);
        return;
    }
    const BXString service = folder + u"BXService.exe";
    // Whatever the service reports, setup goes on.
    const bool ran = RunAndWait(service, false, u"/Stop");
    BXLog(BXLogId::ServiceStop, service, ran ? u"ran" : u"did not run");
}

bool CheckBrowser()
{
    const BXString installed = GetInstalledBrowserVersionText();
    const bool recentEnough = ParseVersion64(installed) >= GetMinimumBrowserVersion();
    // Creating the control loads the browser's libraries; a version that is too old fails the check without it.
    const bool created = recentEnough && CanCreateBrowserControl();
    // The first logged field reads "not tried" for an old version and otherwise says whether the
    // control was created.
    BXLog(BXLogId::BrowserCheck,
          !recentEnough ? u"not tried"
          : created     ? u"created"
                        : u"missing",
          installed, recentEnough ? u"recent enough" : u"too old");
    if (created && recentEnough)
        return true;
    ShowNeedInternetExplorer();
    return false;
}

bool CheckProcessor()
{
    const uint32_t features = GetCpuFeatures();
    BXLog(BXLogId::ProcessorFeatures, features);
    // Both MMX and SSE2 are required; either one missing fails the check.
    if ((features & kCpuMmx) != 0 && (features & kCpuSse2) != 0)
        return true;
    const BXString name = GetProductName(1);
    ShowMessage(nullptr,
                Piece(u"The %s Install Wizard failed to detect an SSE2-capable CPU.\r\n\r\n", name) +
                    Piece(u"%s requires SSE2 capabilities to run.  Setup will now abort.", name),
                Translate(u"SSE2 Not Available"));
    return false;
}

bool CheckOperatingSystem()
{
    const int32_t code = GetOsVersionCode();
    BXLog(BXLogId::OperatingSystem, OsInfo::Get().GetName(), code);
    if (code >= kOsWindows2000 && code < 2000)
        return true;
    const BXString name = GetProductName(1);
    ShowMessage(nullptr,
                Piece(u"The %s Install Wizard can not run on this version of Microsoft Windows.\r\n\r\n", name) +
                    Piece(u"%s requires Windows 2000 or later.  Setup will now abort.", name),
                Translate(u"Operating System Not Supported"));
    return false;
}

} // namespace

bool RunPrerequisiteChecks()
{
    // Rights come first, then the running copy. The service is stopped only after both pass, and
    // the remaining checks run in order until one fails.
    if (!CheckRights() || !CheckRunningCopy())
        return false;
    StopService();
    return CheckBrowser() && CheckProcessor() && CheckOperatingSystem();
}

// Tests write access to the machine hive by round-tripping a value. kBrenixKey is created or
// opened under HKEY_LOCAL_MACHINE, and a probe subkey under it gets a value named after the tick
// count, for example "Rights Check (123456)". That value is read back, compared and deleted, and
// any step that fails gives false.
bool CheckAdminRights()
{
    const REGSAM access = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
    IBXSystemFacts& facts = BXSystemFacts();
    BXRegKey brenix;
    if (!facts.CreateRegistryKey(HKEY_LOCAL_MACHINE, kBrenixKey, access, brenix))
        return false;

    // result stays false unless the whole round trip succeeds, and a failed delete of the probe
    // key afterwards also makes it false.
    bool result = false;
    {
        // probe lives in its own block, so it goes out of scope before the subkey is deleted
        // below.
        BXRegKey probe;
        if (facts.CreateRegistryKey(brenix.Get(), kRightsCheckKey, access, probe)) {
            const BXString name = BXString::Formatted(u"Rights Check (%u)", uint32_t(::GetTickCount()));
            BXString readBack;
            const bool same = probe.WriteString(name.GetString(), kRightsCheckData) &&
                              probe.ReadString(name.GetString(), readBack) && readBack == kRightsCheckData;
            result = same && probe.DeleteValue(name.GetString());
        }
    }
    // Not the tree: a probe key that holds more than the probe is not ours to remove.
    if (!brenix.DeleteSubKey(kRightsCheckKey))
        result = false;
    return result;
}
