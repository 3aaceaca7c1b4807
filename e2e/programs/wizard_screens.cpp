// Saves a PNG of every page the installer's wizard shows in the Custom,
// Portable and Express flows, and of the Custom flow whose files wait for a
// restart (up to its finish page; Finish is not pressed there), drawn with the package's tools component and
// skin. Run from the package folder (it loads Vantune\BXTools.dll from there).
// Usage: wizard_screens.exe <output folder>
#include "BXPngWriter.h"
#include "BXProcessPaths.h"
#include "CComponentLoader.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CManifest.h"
#include "CMessages.h"
#include "CProductKeys.h"
#include "CSkinSelection.h"
#include "InstallerPaths.h"

#include <objbase.h>
#include <shellapi.h>

namespace {

enum class Flow { Custom, Portable, Express, Restart };

void Pump()
{
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Saves the current page; false when the file could not be written.
bool Save(CInstallWizard& wizard, const BXString& folder, const BXChar* flow, const BXChar* suffix = u"")
{
    const BXString path =
        folder + BXString::Formatted(
                     u"%s-%d-%s%s.png", flow, wizard.GetCurrentIndex(),
                     GetWizardPageName(static_cast<CWizardPropertyPage*>(wizard.GetPage())->GetPageId()), suffix);
    return BXSaveWindowPng(wizard, path);
}

// The copy-and-install page as the program-files step leaves it mid-copy, with
// the second slide shown. The run's own timers are stopped first, so nothing
// is installed into the prefix.
bool SaveMidRun(CInstallWizard& wizard, const BXString& folder, const BXChar* flow)
{
    CCopyAndInstallPpg& page = wizard.GetCopyAndInstallPage();
    page.KillTimer(CInstallRun::kStepDependencies);
    page.KillTimer(CInstallRun::kSlideshowTimer);
    page.SetHeader(Translate(u"Copying Files"),
                   Translate(u"Please wait while Install Wizard copies and registers files."));
    page.ShowPromoSlide(2);
    page.SetProgressRange(20);
    page.SetProgressPosition(9);
    page.SetStatusText(
        BXString::Formatted(Translate(u"Installing %s program files...").GetString(), GetProductName(0)));
    Pump();
    return Save(wizard, folder, flow, u"-running");
}

int RunFlow(Flow flow, const BXString& folder)
{
    GetInstallOptions() = CInstallOptions();
    LoadManifest();
    GetInstallOptions().RestartRequired = flow == Flow::Restart;
    const BXChar* name = flow == Flow::Custom     ? u"custom"
                         : flow == Flow::Portable ? u"portable"
                         : flow == Flow::Express  ? u"express"
                                                  : u"restart";
    CInstallWizard wizard(ProgramFolder());
    if (!wizard.CreatePopup(nullptr))
        return 1;
    ::ShowWindow(wizard.GetSafeHwnd(), SW_SHOW);
    Pump();
    int failures = 0;
    // Timers are not pumped from here on: the pages stay where the flow puts them.
    wizard.GetLicensePage().OnTimer(CLicensePpg::kPrepareTimer);
    for (int guard = 0; guard < 12 && !wizard.HasEnded(); ++guard) {
        failures += Save(wizard, folder, name) ? 0 : 1;
        auto* page = static_cast<CWizardPropertyPage*>(wizard.GetPage());
        switch (page->GetPageId()) {
        case CWizardPageId::SetupType:
            wizard.GetSetupTypePage().GetChoices().Select(flow == Flow::Express ? CSetupTypePpg::kExpress
                                                                                : CSetupTypePpg::kCustom);
            break;
        case CWizardPageId::SetupTypeCustom:
            wizard.GetSetupTypeCustomPage().GetChoices().Select(flow == Flow::Portable ? CSetupTypeCustomPpg::kPortable
                                                                                       : CSetupTypeCustomPpg::kNormal);
            break;
        case CWizardPageId::SelectPath:
            if (flow == Flow::Portable)
                wizard.GetSelectPathPage().GetPathField()->SetPath(BXString(u"C:\\Portable\\Cantora"));
            break;
        case CWizardPageId::CopyAndInstall:
            if (flow == Flow::Express)
                failures += SaveMidRun(wizard, folder, name) ? 0 : 1;
            wizard.GetCopyAndInstallPage().OnTimer(CCopyAndInstallPpg::kMoveOnTimer);
            continue;
        case CWizardPageId::Finish:
            // Finish would ask "Confirm Restart" and wait for a person.
            if (flow == Flow::Restart)
                guard = 12;
            break;
        default:
            break;
        }
        if (guard >= 12 || !wizard.GoNext())
            break;
    }
    wizard.EndModal(BXPopupWnd::kResultCancel);
    return failures;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return 2;
    BXString folder(BXFromWide(argv[1]));
    if (folder[folder.GetLength() - 1] != u'\\')
        folder += u"\\";
    ::CreateDirectoryW(folder.W(), nullptr);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BXProcessPaths& paths = GetProcessPaths();
    paths.SetInstallerFlag();
    paths.SetLibraryPath(ProgramFolder() + u"Vantune\\");
    paths.SetDataPath(ProgramFolder() + u"Vantune\\");
    BXString error;
    if (!CComponentLoader::LoadComponents(::GetModuleHandleW(nullptr), error))
        return 3;
    if (IBXSkin* skin = BXGetToolsService(&IBXToolsDLL::GetSkin))
        skin->SetSkinFolder(ChooseSkinFolder().GetString());
    int failures = 0;
    for (Flow flow : {Flow::Custom, Flow::Portable, Flow::Express, Flow::Restart})
        failures += RunFlow(flow, folder);
    CComponentLoader::UnloadComponents();
    ::CoUninitialize();
    return failures == 0 ? 0 : 1;
}
