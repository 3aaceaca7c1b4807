/*
 * Runs the installer's start-up on the main thread. It narrows the library search path, takes a
 * global mutex, clears per-user registry leftovers, points the process paths at the package's
 * files, loads the tools component, reads the manifest and the command line, sets up skin and
 * language, and runs the prerequisite checks before the wizard. MarkStage queues each stage's
 * process age and writes the queue once the log service exists. InitInstance returns false on
 * every path, including after the wizard. ExitInstance unloads the tools component before OLE.
 */
#include "CInstallApp.h"

#include "BXDownloadHooks.h"
#include "BXLog.h"
#include "BXProcessAge.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "BXStringGlobals.h"
#include "CComponentLoader.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CManifest.h"
#include "CMessages.h"
#include "CPrerequisiteChecks.h"
#include "CSkinSelection.h"
#include "CProductKeys.h"
#include "CommandLine.h"
#include "IBXTools.h"
#include "InstallerPaths.h"

bool CInstallApp::InitInstance()
{
    // Queued only: the log service comes with the tools component, which is loaded further down.
    MarkStage(u"process start-up before the installer's code");
    CComponentLoader::RestrictDllSearchPath();
    InitOle();
    MarkStage(u"OLE");
    BXStringGlobals::Get().RebuildTables(true);

    // The error is read straight after the create, before another call can overwrite it.
    // RefuseSecondInstance acts on it only after skin and language are set up, so the refusal box
    // is skinned and translated.
    m_mutex.Reset(::CreateMutexW(nullptr, FALSE, BXWide(kMutexName)));
    m_mutexError = ::GetLastError();

    // Both keys stay open until the end of start-up.
    BXRegKey machineSoftware;
    BXRegKey wow64Node;
    CleanVirtualStore(machineSoftware, wow64Node);

    BXProcessPaths& paths = GetProcessPaths();
    paths.SetInstallerFlag();
    // The library and data paths point into the package itself, since nothing has been installed
    // yet.
    const BXString packageFiles = ProgramFolder() + u"Vantune\\";
    paths.SetLibraryPath(packageFiles);
    paths.SetDataPath(packageFiles);
    // The package's own reader: the destination's copy does not exist before the core libraries are placed.
    InstallDownloadHooks(packageFiles + u"BXReader.dll");

    // Without the tools component there is no log, skin, language or settings service, so start-up
    // ends here.
    if (!LoadComponents())
        return false;
    MarkStage(u"tools component");
    BXLog(BXLogId::InstallerStarted, ModulePath(), JoinCommandLine(m_arguments));

    // An empty program path after this call means no installed copy was found; it is logged as
    // "none".
    paths.ResolveProgramPath(GetProductName(3), false, true);
    BXLog(BXLogId::InstalledCopy, paths.GetProgramPath().IsEmpty() ? BXString(u"none") : paths.GetProgramPath());

    // The manifest fills the support, library and media folders of the option record before the
    // command line is parsed into the same record.
    LoadManifest();
    CInstallOptions& options = GetInstallOptions();
    options.Parse(JoinCommandLine(m_arguments));
    BXLog(BXLogId::InstallOptions, options.Silent, options.Upgrade, options.AllowDowngrade, options.NoAssociations,
          options.NoDependencies, options.NoUpgrade, options.NoRun, options.NoDriver, options.DistributorID);

    MarkStage(u"manifest and options");
    SetUpSkin();
    SelectLanguage();
    MarkStage(u"skin and language");
    if (RefuseSecondInstance())
        return false;

    // Holding Ctrl, Shift and F together when start-up reaches this point skips every prerequisite
    // check. The high bit 0x8000 of GetKeyState marks a key that is down.
    const bool skipChecks = (::GetKeyState(VK_CONTROL) & 0x8000) != 0 && (::GetKeyState(VK_SHIFT) & 0x8000) != 0 &&
                            (::GetKeyState('F') & 0x8000) != 0;
    if (skipChecks)
        BXLog(BXLogId::ChecksSkipped);
    else if (!RunPrerequisiteChecks())
        return false;
    MarkStage(u"prerequisite checks");

    // Reached only when the checks passed or were skipped.
    RenameLauncher();
    RunWizard();
    return false;
}

bool CInstallApp::ExitInstance()
{
    // Logged before the unload, since the log service belongs to the tools component.
    BXLog(BXLogId::InstallerEnds);
    CComponentLoader::UnloadComponents();
    UninitOle();
    return BXApp::ExitInstance();
}

// Stage names are kept as pointers until they are flushed, so callers pass string literals. For
// example, at the first call the log is missing, so that stage waits in the list. The call after
// the tools load writes it, "OLE" and the new stage in order, then empties the list.
void CInstallApp::MarkStage(const BXChar* stage)
{
    m_unloggedStages.push_back(Stage{stage, GetProcessAgeMs()});
    if (BXGetToolsService(&IBXToolsDLL::GetLog) == nullptr)
        return;
    for (const Stage& done : m_unloggedStages)
        BXLog(BXLogId::StartupStage, done.name, done.ageMs);
    m_unloggedStages.clear();
}

// Both keys are opened under the current user's virtual store. RegDeleteKeyW removes the subkey
// only when it has no subkeys of its own, and a failed delete goes unreported.
void CInstallApp::CleanVirtualStore(BXRegKey& machineSoftware, BXRegKey& wow64Node)
{
    // Leftovers of per-user registry virtualisation would shadow the machine's keys.
    const REGSAM access = KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE;
    if (machineSoftware.Open(HKEY_CURRENT_USER, u"Software\\Classes\\VirtualStore\\Machine\\Software", access))
        ::RegDeleteKeyW(machineSoftware.Get(), L"Brenix");
    if (wow64Node.Open(HKEY_CURRENT_USER, u"Software\\Classes\\VirtualStore\\Machine\\Software\\Wow6432Node", access))
        ::RegDeleteKeyW(wow64Node.Get(), L"Brenix");
}

void CInstallApp::SetUpSkin()
{
    IBXSkin* skin = BXGetToolsService(&IBXToolsDLL::GetSkin);
    if (skin == nullptr) {
        BXLog(BXLogId::NoSkinService);
        return;
    }
    skin->SetTitlebarIcon(u"Titlebar Icon");
    const BXString folder = ChooseSkinFolder();
    // What the skin service makes of the folder is its own affair; the outcome is logged only.
    const bool loaded = skin->SetSkinFolder(folder.GetString());
    BXLog(loaded ? BXLogId::SkinLoaded : BXLogId::SkinNotUsable, folder);
}

void CInstallApp::SelectLanguage()
{
    IBXLanguage* language = BXGetToolsService(&IBXToolsDLL::GetLanguage);
    // The picker appears only when the language service exists and the product key holds a
    // non-zero value; the default 0 keeps the current language.
    if (language != nullptr && GetProductKeyInt(u"/*/Installer/ShowLanguageSelection", 0) != 0)
        language->ShowLanguageSelection(nullptr);
}

bool CInstallApp::RefuseSecondInstance()
{
    // ERROR_ALREADY_EXISTS means the mutex already existed. ERROR_ACCESS_DENIED arises when
    // another user's process created it and this process may not open it. Any other code,
    // including success, lets start-up go on.
    if (m_mutexError != ERROR_ALREADY_EXISTS && m_mutexError != ERROR_ACCESS_DENIED)
        return false;
    BXLog(BXLogId::SecondInstance);
    ShowMessage(nullptr,
                Translate(u"Another instance of the Brenix installer is already running on this system.\r\n\r\n") +
                    Translate(u"Please finish any other Brenix installations and try again."),
                Translate(u"Brenix Installer"));
    return true;
}

bool CInstallApp::RunPrerequisiteChecks()
{
    return ::RunPrerequisiteChecks();
}

void CInstallApp::RenameLauncher()
{
    // An empty launcher name in the product settings leaves the launcher file as it is.
    const BXString launcher = GetProductItem(IBXSettings::kLauncherName);
    if (launcher.IsEmpty())
        return;
    const BXString folder = ProgramFolder() + u"System\\Always Overwrite\\";
    const BXString from = folder + u"Coravel Launcher.exe";
    const BXString to = folder + launcher;
    // MoveFileW does not replace an existing target, so a file already under the new name leaves
    // the rename undone; the outcome is only logged.
    const bool moved = ::MoveFileW(from.W(), to.W()) != FALSE;
    BXLog(BXLogId::LauncherRenamed, from, to, moved ? u"renamed" : u"not renamed");
}

void CInstallApp::RunWizard()
{
    // The whole installation happens inside the modal loop; its result is only logged.
    CInstallWizard wizard(ProgramFolder());
    // InitInstance returns false after this whatever the wizard returns.
    const int32_t result = wizard.DoModal(nullptr);
    BXLog(BXLogId::WizardEnded, result);
}
