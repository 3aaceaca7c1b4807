/*
 * Runs the program-files step of an install run. Run drives fixed sub-steps through the host's
 * header, status and progress calls, and only a failed core-library placement ends it early,
 * returning false. Copying the program files fills m_registerFiles. RegisterCollectedFiles then
 * walks that list with one registrar held in m_registrar, which RegisterComponent uses while it is
 * set and otherwise falls back to RegisterInProcess. The protected virtuals are the parts a
 * subclass may replace: core libraries, system file passes, server stop, registration, plug-in
 * install and registry settings.
 */
#include "FileInstaller.h"

#include "BXFileChecks.h"
#include "BXFolderOperations.h"
#include "BXLog.h"
#include "BXProcessPaths.h"
#include "BXRunProgram.h"
#include "CCoreLibraries.h"
#include "CDestinationCleaner.h"
#include "CFileAssociationRegistrar.h"
#include "CInstallWAPlugin.h"
#include "CInstallationRecords.h"
#include "CMessages.h"
#include "CPlacementRules.h"
#include "CSettingsMigration.h"
#include "CSystemFilePasses.h"

#include <objbase.h>

namespace {

// Passed to RunAndWait as the wait limit for the server's /Stop run; a false result is logged as
// "not ended in time or not started".
constexpr int32_t kServerStopLimitMs = 5000;
// Copying thousands of small files waits on the system more than on the disk:
// two copies in flight besides this thread's own work keep both busy.
constexpr int32_t kProgramCopyThreads = 2;

} // namespace

FileInstaller::FileInstaller(IInstallRunHost& host, const CInstallOptions& options, const CFileInstallerInputs& inputs)
    : m_host(host), m_options(options), m_inputs(inputs)
{
}

FileInstaller::~FileInstaller() = default;

bool FileInstaller::IsServerEdition() const
{
    // The edition is recognised by the program file name alone, ignoring case: "RendixServer.exe"
    // matches, "Cantora.exe" does not.
    return m_inputs.programFile.ContainsNoCase(u"Rendix");
}

bool FileInstaller::IsInputPluginFile(const BXString& path)
{
    // Only the name after the last backslash is tested, so "C:\in_dir\codec.dll" is no plug-in
    // while "C:\P\IN_MP3.DLL" is; "in.dll" fails because its third character is "." and not "_".
    const BXString name = path.Mid(path.ReverseFind(u'\\') + 1);
    return name.GetLength() >= 3 && name.Left(3).CompareNoCase(u"in_") == 0;
}

bool FileInstaller::IsInServerFolder(const BXString& path)
{
    // The backslashes on both sides demand a whole folder name, so "\Servers\" and a file
    // "RendixServer.dll" do not match.
    return path.ContainsNoCase(u"\\Server\\");
}

// Each sub-step shows as a bar of one unit reset to zero, and the caller sets position 1 once the
// work is done; pumping messages here lets the new status show before the work that follows.
void FileInstaller::SubStep(const BXString& status)
{
    m_host.SetProgressRange(1);
    m_host.SetProgressPosition(0);
    m_host.SetStatusText(status);
    m_host.PumpMessages();
}

bool FileInstaller::Run()
{
    const BXString& destination = m_inputs.destination;
    BXLog(BXLogId::FileInstallerBegin, m_inputs.packageFolder, destination, int32_t(m_options.Portable),
          int32_t(IsServerEdition()));
    m_host.SetHeader(Translate(u"Copying Files"),
                     Translate(u"Please wait while Install Wizard copies and registers files."));
    // One placer serves the clean-up, the system file passes and the program-files copy.
    CFilePlacer placer(destination);

    SubStep(Translate(u"Cleaning installation directory..."));
    CDestinationCleaner(placer, destination).Clean();
    m_host.SetProgressPosition(1);

    // From here on the program path is the destination; the data path follows only after
    // registration.
    GetProcessPaths().SetProgramPath(destination, false, true);

    SubStep(Translate(u"Loading default library and settings..."));
    CSettingsMigration::LoadDefaultLibraryAndSettings();
    m_host.SetProgressPosition(1);

    SubStep(Translate(u"Upgrading from previous version..."));
    CSettingsMigration::MigratePreviousVersion();
    m_host.SetProgressPosition(1);
    BXLog(BXLogId::FileInstallerCleaned);

    // This is the only early return, and it comes before the installation record and any program
    // file, so a cancel leaves neither behind.
    if (!PlaceCoreLibraries()) {
        BXLog(BXLogId::FileInstallerCoreCancelled);
        return false;
    }
    // Portable: only the installer values; the record of the family is left to the registered copy.
    CInstallationRecords records(m_inputs.packageFolder);
    records.WriteInstallationRecord();
    BXLog(BXLogId::FileInstallerCoreDone);

    ::CoFreeUnusedLibraries();
    m_host.SetProgressPosition(0);

    // The passes object is built, run and destroyed within this statement.
    MakeSystemFilePasses(placer)->Run();
    BXLog(BXLogId::FileInstallerSystemDone);

    // Only the server edition stops the installed server and deletes the destination's Server
    // folder, and it does so before the new program files are copied in.
    if (IsServerEdition())
        StopAndRemoveServer();

    PlaceProgramFiles(placer);
    // Registration needs the complete list, so it runs only after every file has been placed.
    RegisterCollectedFiles();

    GetProcessPaths().SetDataPath(destination);
    m_host.SetProgressRange(1);

    m_host.SetStatusText(Translate(u"Creating registry settings..."));
    CreateRegistrySettings();
    m_host.SetProgressPosition(1);

    // The uninstall entry is written after CreateRegistrySettings, so it does not yet exist while
    // the settings are created.
    records.WriteUninstallEntry();
    BXLog(BXLogId::FileInstallerEnd, m_registerFiles.GetCount());
    return true;
}

void FileInstaller::StopAndRemoveServer()
{
    // destination ends in a backslash, so plain concatenation gives the full program path.
    const BXString program = m_inputs.destination + m_inputs.programFile;
    BXString stopped = u"not installed";
    // Without an installed program file no stop is tried and the log says "not installed"; the
    // Server folder is still deleted if it exists.
    if (FileExists(program, false))
        stopped = StopServer(program) ? u"ended" : u"not ended in time or not started";
    const BXString folder = m_inputs.destination + u"Server\\";
    // The && skips DeleteFolder when the folder is missing, and deleted then stays false.
    const bool deleted = FolderExists(folder) && DeleteFolder(folder);
    BXLog(BXLogId::FileInstallerServerStop, program, stopped, folder, int32_t(deleted));
}

void FileInstaller::PlaceProgramFiles(CFilePlacer& placer)
{
    m_host.SetStatusText(
        BXString::Formatted(Translate(u"Installing %s program files...").GetString(), m_inputs.productName));
    // Every file is overwritten, and the copy appends each registrable component it places to
    // m_registerFiles.
    placer.CopyTree(m_host, m_inputs.packageFolder + u"Vantune\\", m_inputs.destination, kCopyAlwaysOverwrite,
                    &m_registerFiles, kProgramCopyThreads);
    BXLog(BXLogId::FileInstallerFilesPlaced, m_registerFiles.GetCount());
    const BXString source = m_inputs.packageFolder + u"License.txt";
    const BXString target = m_inputs.destination + u"License.txt";
    ::SetFileAttributesW(target.W(), FILE_ATTRIBUTE_NORMAL);
    const bool copied = ::CopyFileW(source.W(), target.W(), FALSE) != FALSE;
    BXLog(BXLogId::FileInstallerLicense, target, int32_t(copied), int32_t(copied ? 0 : ::GetLastError()));
}

void FileInstaller::RegisterCollectedFiles()
{
    m_host.SetStatusText(Translate(u"Registering program files..."));
    // The range is the component count and the position is set to i + 1 after each file, so it
    // reaches the count at the end (5 of 5 in the tests).
    m_host.SetProgressRange(m_registerFiles.GetCount());
    const bool server = IsServerEdition();
    // One registrar for the whole list: the folder changes only between folders.
    BXInProcessRegistrar registrar;
    // m_registrar points at this stack object only for the loop and is reset to null after it,
    // before the object goes out of scope.
    m_registrar = &registrar;
    for (int32_t i = 0; i < m_registerFiles.GetCount(); ++i) {
        const BXString& file = m_registerFiles[i];
        // In the server edition, components under a Server folder are neither registered nor
        // installed as input plug-ins; they are only logged.
        if (server && IsInServerFolder(file)) {
            BXLog(BXLogId::FileInstallerServerSkipped, file);
        } else {
            // Failures of single components are logged, not shown.
            BXLog(BXLogId::FileInstallerRegistered, file, int32_t(RegisterComponent(file)));
            // A component whose name starts with "in_" is both registered and installed as an
            // input plug-in, and both results are only logged.
            if (IsInputPluginFile(file))
                BXLog(BXLogId::FileInstallerInputPlugin, file, int32_t(InstallInputPlugin(file)));
        }
        m_host.SetProgressPosition(i + 1);
    }
    m_registrar = nullptr;
}

bool FileInstaller::PlaceCoreLibraries()
{
    // The :: prefix calls the free function of the same name, not this virtual.
    return ::PlaceCoreLibraries(m_inputs.packageFolder, m_inputs.destination);
}

std::unique_ptr<CSystemFilePasses> FileInstaller::MakeSystemFilePasses(CFilePlacer& placer)
{
    return std::make_unique<CSystemFilePasses>(m_host, placer, m_inputs.packageFolder,
                                               CSystemFilePasses::IsSwitchAvailable());
}

bool FileInstaller::StopServer(const BXString& program)
{
    // Runs the installed program with "/Stop" and waits at most kServerStopLimitMs; the bool
    // result becomes "ended" or "not ended" in StopAndRemoveServer's log.
    return RunAndWait(program, false, u"/Stop", false, nullptr, NORMAL_PRIORITY_CLASS, false, kServerStopLimitMs);
}

bool FileInstaller::RegisterComponent(const BXString& path)
{
    // Outside RegisterCollectedFiles m_registrar is null, and each call registers the file on its
    // own.
    return m_registrar != nullptr ? m_registrar->Register(path) : RegisterInProcess(path);
}

bool FileInstaller::InstallInputPlugin(const BXString& path)
{
    // A fresh plug-in installer is made for each file, built with an empty string and null.
    CInstallWAPlugin plugin(BXString(), nullptr);
    return plugin.Install(path, true);
}

void FileInstaller::CreateRegistrySettings()
{
    {
        // The inner block ends the registrar's life before the log line, so whatever its release
        // does is finished when "Registry settings created" is written.
        CFileAssociationRegistrar registrar;
        registrar.SetRunPass(true);
        registrar.SetNotify(true);
    }
    BXLog(BXLogId::FileInstallerShell);
}
