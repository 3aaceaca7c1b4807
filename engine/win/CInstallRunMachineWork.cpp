/*
 * Supplies the install run's per-machine steps: dependencies through a CInstallHelper using the
 * owned dependency downloader, program files through a FileInstaller built per call, the plug-in
 * step from the options and a settings value, and the installed and packaged program versions for
 * the up-to-date check.
 */
#include "CInstallRunMachineWork.h"

#include "BXProcessPaths.h"
#include "CPluginStep.h"
#include "CSettingsHelper.h"
#include "CVersionInfo.h"
#include "OsInfo.h"

namespace {

// "General - Enable Shell Integration" in the property table.
constexpr int32_t kShellIntegrationEntry = 5;

BXString WithBackslash(BXString folder)
{
    // An empty folder stays empty; "C:\P" becomes "C:\P\".
    if (!folder.IsEmpty() && !folder.HasTrailingBackslash())
        folder.Append(u'\\');
    return folder;
}

} // namespace

CInstallRunMachineWork::CInstallRunMachineWork(IInstallRunHost& host, CInstallOptions& options,
                                               const CFileInstallerInputs& inputs)
    : m_host(host), m_options(options), m_inputs(inputs), m_dependencies(host, &m_dependencyDownloader)
{
}

bool CInstallRunMachineWork::InstallDependencies()
{
    return m_dependencies.RunDependencyStep();
}

std::unique_ptr<FileInstaller> CInstallRunMachineWork::MakeFileInstaller(const CFileInstallerInputs& inputs)
{
    return std::make_unique<FileInstaller>(m_host, m_options, inputs);
}

bool CInstallRunMachineWork::InstallProgramFiles()
{
    // The destination is taken from the options at this call, so a destination changed after
    // construction is used.
    CFileInstallerInputs inputs = m_inputs;
    inputs.destination = m_options.Destination;
    // Each call replaces the previous installer, which GetFileInstaller then no longer returns.
    m_fileInstaller = MakeFileInstaller(inputs);
    return m_fileInstaller->Run();
}

void CInstallRunMachineWork::InstallPlugins()
{
    CPluginStepInputs inputs;
    inputs.supportFolders = m_options.SupportFolders;
    inputs.destination = m_options.Destination;
    inputs.noDriver = m_options.NoDriver;
    inputs.portable = m_options.Portable;
    inputs.serverEdition = m_inputs.programFile.ContainsNoCase(u"Rendix");
    inputs.shellExtensionPlaced = m_options.ShellExtensionPlaced;
    inputs.shellIntegrationEnabled = CSettingsHelper().GetNumber(kShellIntegrationEntry) != 0;
    inputs.osCode = GetOsVersionCode();
    inputs.packageFolders = CPackageFolders::Default();
    inputs.packageFolders.programPath = m_options.Destination;
    inputs.downloader = &m_packageDownloader;
    CPluginStepMachineActions actions(m_options.Destination);
    // The chain starts the next step itself once the step returns.
    CPluginStep(m_host, actions, inputs, [] {}).Run();
}

uint64_t CInstallRunMachineWork::InstalledProgramVersion()
{
    return GetFileVersion64(WithBackslash(GetProcessPaths().GetProgramPath()) + m_inputs.programFile);
}

uint64_t CInstallRunMachineWork::PackageProgramVersion()
{
    // packageFolder must end with a backslash, since the subfolder is appended without one.
    return GetFileVersion64(m_inputs.packageFolder + u"Vantune\\" + m_inputs.programFile);
}
