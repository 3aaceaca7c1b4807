/*
 * Proposes, edits and checks the install destination. InitPage picks the first non-empty of four
 * sources. OnNext takes the typed path unless the page auto-advances. ApplyPage runs
 * CheckDestination against the machine's facts, or test facts, and shows a message box for each
 * refusal. PrepareDestinationChoices, called from the welcome page, applies any earlier
 * installation and fills OtherVersionFolders, which the OtherVersion check compares against.
 */
#include "CSelectPathPpg.h"

#include "BXFileChecks.h"
#include "BXFolderOperations.h"
#include "BXKnownFolders.h"
#include "BXLog.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CInstallationRecords.h"
#include "CInstallerSettings.h"
#include "CLayoutHelper.h"
#include "CMessages.h"
#include "CProductKeys.h"

namespace {

// English problem names for the log only; "?" covers any value outside the listed cases.
const BXChar* ProblemName(CDestinationProblem problem)
{
    switch (problem) {
    case CDestinationProblem::None:
        return u"none";
    case CDestinationProblem::Empty:
        return u"empty";
    case CDestinationProblem::NotFullPath:
        return u"not a full path";
    case CDestinationProblem::DriveRoot:
        return u"root of a drive";
    case CDestinationProblem::WindowsFolder:
        return u"inside the Windows folder";
    case CDestinationProblem::OtherVersion:
        return u"folder of another installed version";
    case CDestinationProblem::CannotCreate:
        return u"cannot be created";
    case CDestinationProblem::LowSpace:
        return u"less than 20 MB free";
    }
    return u"?";
}

// The single %s in format receives GetProductName(nameForm).
BXString Sentence(const BXChar* format, int32_t nameForm)
{
    BXString text;
    text.Format(Translate(format).GetString(), GetProductName(nameForm));
    return text;
}

} // namespace

CSelectPathPpg::CSelectPathPpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::SelectPath, u"Destination Folder",
                          u"Click Next to install to this folder, or click Change to install to a different folder.")
{
}

void CSelectPathPpg::PrepareDestinationChoices()
{
    CInstallationRecords::ApplyEarlierInstallation(CInstallationRecords::FindEarlierInstallation());
    CInstallOptions& options = GetInstallOptions();
    // Cleared first so a repeated call adds no duplicates; the list then holds one entry per
    // OtherVersions item, in the same order.
    options.OtherVersionFolders.RemoveAll();
    for (int32_t i = 0; i < options.OtherVersions.GetCount(); ++i) {
        BXString location;
        BXRegKey entry;
        BXString path(kUninstallRoot);
        path.AppendPath(options.OtherVersions[i]);
        // When the uninstall key or its InstallLocation value is missing, location stays empty but
        // is still normalised and added, keeping the indexes aligned with OtherVersions.
        if (entry.Open(HKEY_LOCAL_MACHINE, path.GetString(), KEY_QUERY_VALUE))
            entry.ReadString(u"InstallLocation", location);
        location = WithOneTrailingBackslash(location);
        BXLog(BXLogId::OtherVersionFolder, options.OtherVersions[i], location);
        options.OtherVersionFolders.Add(location);
    }
    BXLog(BXLogId::DestinationChoices, options.PreviousInstallFound, options.UninstallKeyName,
          options.OtherVersions.GetCount());
}

void CSelectPathPpg::SetDestination(const BXString& folder)
{
    GetInstallOptions().Destination = WithOneTrailingBackslash(folder);
}

bool CSelectPathPpg::CanAutoAdvance()
{
    return CanAutoAdvancePage(GetPageId(), GetInstallOptions(), m_wizard->GetFeatures(), false);
}

void CSelectPathPpg::InitPage()
{
    const CInstallOptions& options = GetInstallOptions();
    if (options.Portable) {
        // A portable copy has no natural home: the user names the drive and folder.
        SetDestination(BXString());
        BXLog(BXLogId::DestinationProposed, BXString(), u"portable: none");
        return;
    }
    BXString folder;
    const BXChar* source = u"earlier installation";
    // Sources in order: the earlier installation's program path, the stored Install Directory, the
    // product key's InstallToPath, then Program Files; source records which one won, for the log.
    if (options.PreviousInstallFound)
        folder = GetProcessPaths().GetProgramPath();
    if (folder.IsEmpty()) {
        source = u"Installer settings";
        // Opened with create=false, so looking up the directory never makes the key.
        folder = CInstallerSettings(false).ReadString(kInstallDirectoryValue);
    }
    if (folder.IsEmpty()) {
        source = u"product key";
        folder = GetProductKeyText(u"/*/Product/InstallToPath", u"");
    }
    if (folder.IsEmpty()) {
        source = u"Program Files";
        folder.Format(u"%sBrenix\\%s", GetProgramFilesFolder(), GetProductName(3));
    }
    SetDestination(folder);
    BXLog(BXLogId::DestinationProposed, GetInstallOptions().Destination, source);
}

void CSelectPathPpg::OnCreate()
{
    CWizardPropertyPage::OnCreate();
    // The field starts from whatever Destination holds in the options when the page is created.
    m_path = AddControlWithLabel(new BXFilenameWnd(GetInstallOptions().Destination), Translate(u"Install to:"),
                                 BXControlAttachedLabelInfo::kPlaceAbove);
}

void CSelectPathPpg::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    layout.DockTop(m_path.Get());
}

bool CSelectPathPpg::OnNext()
{
    // On auto-advance the typed field is ignored and the proposed destination is checked as it
    // stands; the same happens when the field was never created.
    if (!CanAutoAdvance() && m_path.Get() != nullptr)
        SetDestination(m_path->GetPath());
    return ApplyPage();
}

// Live facts: the Windows folder with one trailing backslash, the folders gathered by
// PrepareDestinationChoices, and callbacks that create a folder and query free space.
CDestinationFacts CSelectPathPpg::MachineFacts() const
{
    CDestinationFacts facts;
    facts.windowsFolder = WithOneTrailingBackslash(GetWindowsFolder());
    facts.otherVersionFolders = GetInstallOptions().OtherVersionFolders;
    facts.createFolder = [](const BXString& folder) { return CreateFolder(folder, false); };
    // Only the free byte count reaches the check; available and total are discarded.
    facts.freeSpace = [](const BXString& drive, uint64_t& freeBytes) {
        uint64_t available = 0;
        uint64_t total = 0;
        return GetFreeSpace(drive, available, total, freeBytes);
    };
    return facts;
}

bool CSelectPathPpg::ApplyPage()
{
    CInstallOptions& options = GetInstallOptions();
    // The check runs on a copy that is written back only when accepted, so a refusal leaves
    // Destination untouched.
    BXString destination = options.Destination;
    // Facts set through SetFacts take precedence over the machine's.
    const CDestinationProblem problem = CheckDestination(destination, m_factsSet ? m_facts : MachineFacts());
    if (problem != CDestinationProblem::None) {
        BXLog(BXLogId::DestinationRefused, options.Destination, ProblemName(problem));
        ShowRefusal(problem);
        return false;
    }
    options.Destination = destination;
    BXLog(BXLogId::DestinationAccepted, destination);
    return true;
}

void CSelectPathPpg::ShowRefusal(CDestinationProblem problem)
{
    const BXString again = Translate(u"Please enter a new destination folder.");
    const BXString invalid = Translate(u"Invalid Destination Folder");
    // Every box is owned by the wizard's window, not this page.
    void* owner = m_wizard->GetSafeHwnd();
    switch (problem) {
    case CDestinationProblem::None:
        return;
    case CDestinationProblem::Empty:
        ShowMessage(owner, Sentence(u"%s can not be installed to an empty folder.\r\n\r\n", 0) + again, invalid);
        return;
    case CDestinationProblem::NotFullPath:
        ShowMessage(
            owner,
            Sentence(u"%s can only be installed to a full folder path.\r\n\r\n", 0) +
                Translate(u"Please enter a folder that starts with a drive, such as C:\\Program Files\\Brenix\\."),
            invalid);
        return;
    case CDestinationProblem::DriveRoot:
        ShowMessage(owner, Sentence(u"%s can not be installed to the root of a drive.\r\n\r\n", 0) + again, invalid);
        return;
    case CDestinationProblem::WindowsFolder:
        ShowMessage(owner, Sentence(u"%s can not be installed in the Windows folder.\r\n\r\n", 0) + again, invalid);
        return;
    case CDestinationProblem::OtherVersion:
        ShowMessage(owner,
                    Sentence(u"%s can not be installed where a pre-existing program is installed.\r\n\r\n", 0) + again,
                    invalid);
        return;
    case CDestinationProblem::CannotCreate:
        // Unlike the other cases, this box has no retry sentence and uses the Error title.
        ShowMessage(owner, Sentence(u"Failed to create %s directory.", 2), Translate(u"Error"));
        return;
    case CDestinationProblem::LowSpace:
        ShowMessage(owner,
                    Sentence(u"There is not enough free space on this drive to install %s.\r\n\r\n", 1) +
                        Sentence(u"%s installation requires at least 20 MB of free disk space.\r\n\r\n", 1) +
                        Translate(u"Please select a different drive or free more space on the selected drive."),
                    Translate(u"Insufficient Disk Space"));
        return;
    }
}
