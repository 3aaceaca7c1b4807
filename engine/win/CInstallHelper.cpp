/*
 * Runs the dependency step: after setting the header it skips everything for portable or
 * no-dependency installs, else runs the DirectX dependency when its feature is on, then the
 * bundled media. Dependencies call InstallSetupProgram, which finds a program in the support
 * folders or downloads it into the first one, then runs it with cancel disabled. Failures are kept
 * in m_lastError.
 */
#include "CInstallHelper.h"

#include "BXFileChecks.h"
#include "BXFolderOperations.h"
#include "BXLog.h"
#include "BXRunProgram.h"
#include "CInstallBundledMedia.h"
#include "CInstallDirectX.h"
#include "CInstallOptions.h"
#include "CMessages.h"
#include "CProductKeys.h"
#include "IBXTools.h"

namespace {

// The product needs the DirectX runtime components.
constexpr int32_t kFeatureDirectX = 182;

} // namespace

bool CInstallHelper::RunDependencyStep()
{
    m_host.SetHeader(Translate(u"Installing Dependencies"),
                     Translate(u"Please wait while Install Wizard installs dependencies."));
    const CInstallOptions& options = GetInstallOptions();
    // The header is set before this check, so a skipped step still shows it.
    if (options.NoDependencies || options.Portable) {
        BXLog(BXLogId::DependenciesSkipped, int32_t(options.NoDependencies), int32_t(options.Portable));
        return true;
    }
    // A false result here stops the step before the media is copied.
    if (IsProductFeatureOn(kFeatureDirectX) && !RunDependency(std::make_unique<CInstallDirectX>(*this)))
        return false;
    return RunDependency(std::make_unique<CInstallBundledMedia>(*this));
}

bool CInstallHelper::RunDependency(std::unique_ptr<IInstallDependency> dependency)
{
    const bool installed = dependency->Install();
    const bool mayFail = dependency->MayFail();
    dependency.reset();
    bool result = true;
    // A cancel wins: even a successful install then returns false, and CancelWizard is not called.
    if (IsCancelRequested()) {
        result = false;
    } else if (!installed && !mayFail) {
        m_host.CancelWizard();
        result = false;
    }
    BXLog(BXLogId::DependencyDone, int32_t(installed), int32_t(mayFail), int32_t(result));
    return result;
}

bool CInstallHelper::InstallSetupProgram(const BXString& file, const BXString& arguments, const BXString& displayName)
{
    const BXString path = FindSetupProgram(file, displayName);
    if (path.IsEmpty()) {
        BXLog(BXLogId::SetupProgramMissing, file, m_lastError);
        return false;
    }
    m_host.SetCancelAllowed(false);
    m_host.SetProgressRange(100);
    m_host.SetProgressPosition(0);
    m_host.SetStatusText(BXString::Formatted(Translate(u"Installing %s...").GetString(), displayName));
    // Progress moves 0, 30, 100 with no finer steps, since the run itself is not tracked.
    m_host.SetProgressPosition(30);
    const bool ran = RunAndWaitForProgram(path, arguments);
    BXLog(BXLogId::SetupProgramRun, path, arguments, int32_t(ran));
    m_host.SetProgressPosition(100);
    m_host.PumpMessages();
    return true;
}

BXString CInstallHelper::FindSetupProgram(const BXString& file, const BXString& displayName)
{
    const BXStringArray& folders = GetInstallOptions().SupportFolders;
    for (const BXString& folder : folders) {
        BXString path = folder;
        path.AppendPath(file);
        if (FileExists(path, false)) {
            BXLog(BXLogId::SetupProgramFound, path);
            return path;
        }
    }
    const BXString location = GetProductItem(IBXSettings::kDownloadLocation);
    // Without a download location or any support folder there is nowhere to fetch from or to, so
    // nothing is found.
    if (location.IsEmpty() || folders.IsEmpty())
        return BXString();
    BXString target = folders[0];
    target.AppendPath(file);
    BXString address = location;
    if (!address.IsEmpty() && address[address.GetLength() - 1] != u'/')
        address.Append(u'/');
    address.Append(file);
    // Cancel is allowed only while downloading and is turned off again whatever the outcome.
    m_host.SetCancelAllowed(true);
    m_host.SetStatusText(BXString::Formatted(Translate(u"Downloading %s from server...").GetString(), displayName));
    const bool downloaded = Download(address, target);
    m_host.SetCancelAllowed(false);
    return downloaded ? target : BXString();
}

bool CInstallHelper::Download(const BXString& address, const BXString& target)
{
    m_cancelRequested = false;
    m_host.SetProgressRange(100);
    m_host.SetProgressPosition(0);
    m_host.PumpMessages();
    if (m_downloader == nullptr) {
        m_lastError = BXString::Formatted(
            Translate(u"Failed to download from \n%s\nInternet reader not found.").GetString(), address);
        BXLog(BXLogId::DownloadFailed, address, m_lastError);
        return false;
    }
    // Creates the target's folder up to and including its last backslash, e.g. "C:\T\Support\" for
    // "C:\T\Support\a.exe", so the first support folder need not exist.
    CreateFolder(BXString(target).Left(target.ReverseFind(u'\\') + 1), false);
    BXString error;
    const bool ok = m_downloader->Download(address, target, m_host, error);
    if (!ok) {
        // A cancel message replaces the downloader's error, and a partly written file is removed
        // so it is not found later.
        m_lastError = IsCancelRequested() ? Translate(u"Downloading of setup file was canceled.") : error;
        if (FileExists(target, false))
            RemoveFile(target);
        BXLog(BXLogId::DownloadFailed, address, m_lastError);
    } else {
        BXLog(BXLogId::DownloadDone, address, target);
    }
    return ok;
}

bool CInstallHelper::RunAndWaitForProgram(const BXString& path, const BXString& arguments)
{
    BXStringArray list;
    if (!arguments.IsEmpty())
        list.Add(arguments);
    return RunProgram(path, list, true, true, true);
}
