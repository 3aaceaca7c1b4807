/*
 * Runs the plug-in step through a host that shows header, progress and status, and an actions
 * object that starts programs and stages files. Run takes one of two paths. On the server edition
 * it only starts the service control program. Otherwise it runs shell integration, then each
 * package file found under the support folders, then installs or removes the audio driver, with
 * one progress unit per phase; counter carries the position from InstallPackages into
 * InstallOrRemoveDriver. Every path calls m_advance once and returns true.
 */
#include "CPluginStep.h"

#include "BXLog.h"
#include "BXRunProgram.h"
#include "BXSharedMemory.h"
#include "CFilePlacer.h"
#include "CMessages.h"
#include "CPackageSettingsKey.h"
#include "CPumpingWait.h"
#include "FileList.h"

#include <cstring>

namespace {

constexpr const BXChar* kDriverValue = u"WDM Driver Installed Version";

// Empty when the settings service is not available.
BXString ProductName(int32_t form)
{
    BXString name;
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings)) {
        BXDllStringRef ref(name);
        settings->GetProductName(form, &ref);
    }
    return name;
}

// Off when the settings service is not available, which keeps the driver from being installed.
bool FeatureOn(int32_t feature)
{
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    return settings != nullptr && settings->IsFeatureOn(feature);
}

// Zeroes the 4-byte shared flag before each install, so a value found there afterwards belongs to
// that package; when the memory cannot be opened the flag is left alone.
void ClearErrorFlag()
{
    BXSharedMemory flag(CInstallPackage::kErrorFlagName, 4);
    if (flag.IsValid())
        std::memset(flag.Data(), 0, 4);
}

} // namespace

CPluginStep::CPluginStep(IInstallRunHost& host, IPluginStepActions& actions, const CPluginStepInputs& inputs,
                         std::function<void()> advance)
    : m_host(host), m_actions(actions), m_inputs(inputs), m_advance(std::move(advance))
{
}

// Empty entries are skipped. Each folder is listed with its sub-folders and the results are
// appended in folder order; nothing is deduplicated, so overlapping folders yield a file twice.
BXStringArray CPluginStep::FindPackageFiles(const BXStringArray& supportFolders)
{
    BXStringArray packages;
    for (int32_t i = 0; i < supportFolders.GetCount(); ++i) {
        if (supportFolders[i].IsEmpty())
            continue;
        FileList list(supportFolders[i], u"vtp", true);
        for (int32_t j = 0; j < list.GetCount(); ++j)
            packages.Add(list.GetItem(j));
    }
    return packages;
}

bool CPluginStep::Run()
{
    m_host.SetHeader(Translate(u"Installing Plugins"),
                     Translate(u"Please wait while Install Wizard installs and registers plug-ins."));
    // A placeholder range, shown until the packages are counted.
    m_host.SetProgressRange(5);
    m_host.SetProgressPosition(0);
    m_host.SetStatusText(Translate(u"Initializing..."));

    const BXStringArray packages = FindPackageFiles(m_inputs.supportFolders);
    // The driver is wanted only when it is not refused, the install is not portable, the feature
    // is on and osCode reaches kDriverOsCode. E.g. osCode 1007 with everything else allowed gives
    // false, and the driver is then removed.
    const bool driverFlag =
        !m_inputs.noDriver && !m_inputs.portable && FeatureOn(kDriverFeature) && m_inputs.osCode >= kDriverOsCode;
    BXLog(BXLogId::PluginStepBegin, packages.GetCount(), driverFlag ? u"to install" : u"not installed",
          m_inputs.serverEdition ? u"yes" : u"no");

    if (m_inputs.serverEdition) {
        // The service path uses the packages only to size the range: one package gives range 1,
        // which position 1 then fills.
        m_host.SetProgressRange(packages.GetCount());
        m_host.SetProgressPosition(0);
        m_host.SetStatusText(Translate(u"Installing Rendix Server as system service"));
        const BXString program = m_inputs.destination + u"RendixControl.exe";
        const bool ran = m_actions.RunServerControl(program);
        BXLog(BXLogId::PluginStepService, program, ran ? u"ran" : u"not run");
        m_host.SetStatusText(BXString());
        m_host.SetProgressPosition(1);
        m_advance();
        return true;
    }

    // One unit per package, one for shell integration and one more if the driver is wanted. Three
    // packages with the driver give 5, the last position reached.
    m_host.SetProgressRange(packages.GetCount() + 1 + (driverFlag ? 1 : 0));
    m_host.SetProgressPosition(0);
    m_host.SetStatusText(
        BXString::Formatted(Translate(u"Installing %s Shell Integration").GetString(), ProductName(0)));
    // Registering through the finishing program needs both the user's choice and a placed
    // extension; a failed run is only logged.
    if (m_inputs.shellIntegrationEnabled && m_inputs.shellExtensionPlaced) {
        const bool ran = m_actions.RunFinishingProgram(u"/RegDLL Shell Extensions");
        BXLog(BXLogId::PluginStepShell,
              ran ? u"registered through the finishing program" : u"registration failed, ignored");
    } else {
        BXLog(BXLogId::PluginStepShell, m_inputs.shellIntegrationEnabled
                                            ? u"shell extension waits for the restart: not now"
                                            : u"switched off by the user");
    }
    m_host.SetProgressPosition(1);

    // Positions 0 and 1 are already used, so the first package ends at 2.
    int32_t counter = 2;
    InstallPackages(packages, counter);
    // counter now equals 2 plus the package count, which is the driver unit's position.
    InstallOrRemoveDriver(driverFlag, counter);
    m_advance();
    return true;
}

void CPluginStep::InstallPackages(const BXStringArray& packages, int32_t& counter)
{
    // counter rises with each file, loaded or not, so the bar reaches the same end whatever fails.
    for (int32_t i = 0; i < packages.GetCount(); ++i, ++counter) {
        const BXString& file = packages[i];
        CInstallPackage package;
        package.SetFolders(m_inputs.packageFolders);
        package.SetDownloader(m_inputs.downloader);
        if (package.Load(file)) {
            m_host.SetStatusText(
                BXString::Formatted(Translate(u"Installing plug-in '%s'").GetString(), package.GetName()));
            ClearErrorFlag();
            const bool installed = package.Install();
            // A successful install is cleaned up; a failed one is staged for the next log-on
            // instead of stopping the step.
            if (installed)
                package.CleanUp();
            else
                m_actions.StagePackage(file);
            // The name is recorded as installed under Plugins\System whether Install succeeded or
            // the file was staged.
            CPackageSettingsKey system(u"Plugins\\System", true);
            system.WriteString(package.GetName().GetString(), u"installed");
            BXLog(BXLogId::PluginStepPackage, file, installed ? u"installed" : u"failed: staged for the next log-on");
        } else {
            BXLog(BXLogId::PluginStepPackage, file, u"not loadable: skipped");
        }
        // Cleared after every file, unloadable ones included, before the position moves.
        m_host.SetStatusText(BXString());
        m_host.SetProgressPosition(counter);
    }
}

// counter is taken by value and only serves as the driver unit's progress position. There are
// three outcomes: install once (skipped when the stored value is 1), remove when the driver is not
// wanted, or do nothing when portable.
void CPluginStep::InstallOrRemoveDriver(bool driverFlag, int32_t counter)
{
    if (driverFlag) {
        int32_t installed = 0;
        CPackageSettingsKey properties(u"Properties", false);
        // A missing value leaves installed at 0, so the driver gets installed.
        properties.ReadInt(kDriverValue, installed);
        if (installed == 1) {
            BXLog(BXLogId::PluginStepDriver, u"installed before (value 1): skipped");
        } else {
            m_host.SetStatusText(Translate(u"Installing WDM driver"));
            const bool ran = m_actions.RunFinishingProgram(BXString(u"/InstallWDMDriver ") + m_inputs.destination +
                                                           u"Drivers\\BrenixWDMDriver.inf");
            // Recorded whatever the finishing program reported, so it is tried once per machine.
            properties.WriteInt(kDriverValue, 1);
            BXLog(BXLogId::PluginStepDriver, ran ? u"installed" : u"finishing program failed; recorded as installed");
        }
        m_host.SetStatusText(BXString());
        m_host.SetProgressPosition(counter);
    } else if (!m_inputs.portable) {
        const bool ran = m_actions.RunFinishingProgram(u"/RemoveWDMDriver");
        CPackageSettingsKey properties(u"Properties", false);
        properties.DeleteValue(kDriverValue);
        BXLog(BXLogId::PluginStepDriver, ran ? u"removed" : u"removal failed, value cleared");
    } else {
        BXLog(BXLogId::PluginStepDriver, u"portable: neither installed nor removed");
    }
}

bool CPluginStepMachineActions::RunFinishingProgram(const BXString& argument)
{
    // Falls back to the calling thread's active window when no busy window was given.
    const HWND busy = m_busyWindow != nullptr ? m_busyWindow : ::GetActiveWindow();
    return RunProgramPumping(GetFinishingProgramPath(), argument, kFinishingProgramLimitMs, busy);
}

bool CPluginStepMachineActions::RunServerControl(const BXString& program)
{
    return RunAndWait(program, true, u"/Install");
}

void CPluginStepMachineActions::StagePackage(const BXString& packageFile)
{
    CFilePlacer placer(m_destination);
    placer.StageForNextLogon(packageFile, BXString(), true);
}
