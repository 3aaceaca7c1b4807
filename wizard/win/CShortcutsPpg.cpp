/*
 * Decides which shortcuts the installed program gets and writes them once the page is applied.
 * InitPage sets the three create flags from the install options and the stored Start Menu version,
 * and OnCreate shows them as checkboxes. OnNext either keeps those defaults on an auto-advancing
 * run or reads the boxes back and stores the Start Menu choice. ApplyPage then does nothing for a
 * portable installation; otherwise it rebuilds the Start Menu folder and writes the Quick Launch
 * and desktop links, each only to a target that exists. Folder paths come from Folders, which
 * tests replace through SetFolders, and the Start Menu name is checked before anything is deleted.
 */
#include "CShortcutsPpg.h"

#include "BXFolderOperations.h"
#include "BXKnownFolders.h"
#include "BXLog.h"
#include "BXResourceFiles.h"
#include "CInstallOptions.h"
#include "CInstallWizard.h"
#include "CInstallerSettings.h"
#include "CLayoutHelper.h"
#include "CMessages.h"
#include "CProductKeys.h"
#include "CShellLinks.h"
#include "IBXTools.h"
#include "OsInfo.h"

namespace {

// Feature numbers passed to IsProductFeatureOn; each one gates the optional Start Menu shortcut
// its name gives.
constexpr int32_t kFeatureNetworkHost = 104;
constexpr int32_t kFeatureCoverPrinter = 24;
constexpr int32_t kFeatureStudioTool = 22;

// Both slash kinds count, as Windows paths accept either.
bool IsSeparator(BXChar c)
{
    return c == u'\\' || c == u'/';
}

BXString MainProgram()
{
    // The destination is joined without a separator, so it has to end in one already.
    return GetInstallOptions().Destination + GetProductItem(IBXSettings::kProgramFile);
}

// The product information names the launcher; one without a folder lies in the destination.
BXString LauncherPath()
{
    const BXString launcher = GetProductItem(IBXSettings::kLauncherName);
    // A colon at index 1 or a leading slash or backslash marks an absolute path, which is used as
    // given. An empty name is passed back, so the caller skips the Network Host shortcut.
    if (launcher.IsEmpty() || (launcher.GetLength() > 1 && launcher.GetAt(1) == u':') || IsSeparator(launcher.GetAt(0)))
        return launcher;
    return GetInstallOptions().Destination + launcher;
}

} // namespace

bool HasQuickLaunch(int32_t osCode)
{
    // Codes below kOsWindowsVista and codes above 1999 have Quick Launch. The tests map
    // kOsWindowsVista, kOsWindows7, kOsWindows10 and kOsWindowsNew to false.
    return osCode < kOsWindowsVista || osCode > 1999;
}

int32_t GetProductVersionNumber(const BXString& versionText)
{
    int32_t i = 0;
    // Only leading spaces are skipped; any other non-digit first character leaves the number at
    // -1.
    while (i < versionText.GetLength() && versionText.GetAt(i) == u' ')
        ++i;
    // -1 marks that no digit has been seen; the first digit replaces it with 0 before multiplying.
    // Example "23.0.1": 2, then 23, and '.' ends the loop, giving 23.
    int64_t number = -1;
    for (; i < versionText.GetLength() && versionText.GetAt(i) >= u'0' && versionText.GetAt(i) <= u'9'; ++i) {
        number = (number < 0 ? 0 : number) * 10 + (versionText.GetAt(i) - u'0');
        // Checked after each digit in 64 bits, so the value never overflows: "99999999999" passes
        // INT32_MAX at its tenth digit and gives -1.
        if (number > INT32_MAX)
            return -1;
    }
    return int32_t(number);
}

bool IsPlainRelativeFolderName(const BXString& name)
{
    int32_t length = name.GetLength();
    // Only one trailing separator is dropped; "Cantora\\\\" still ends in an empty part and is
    // refused.
    if (length > 0 && IsSeparator(name.GetAt(length - 1)))
        --length; // "Cantora 23\" names the same folder as "Cantora 23"
    if (length == 0 || IsSeparator(name.GetAt(0)))
        return false;
    bool onlyDotsAndSpaces = true;
    int32_t partLength = 0;
    for (int32_t i = 0; i <= length; ++i) {
        const BXChar c = i < length ? name.GetAt(i) : u'\\';
        // A colon refuses drive forms such as "C:x" and stream names such as "Cantora:x"; an
        // embedded NUL is refused too.
        if (c == u':' || c == 0)
            return false;
        if (IsSeparator(c)) {
            // partLength 0 catches doubled separators such as "Cantora\\\\x"; a part of only dots
            // and spaces such as " . " is refused as well.
            if (partLength == 0 || onlyDotsAndSpaces)
                return false;
            onlyDotsAndSpaces = true;
            partLength = 0;
            continue;
        }
        ++partLength;
        // Any other character makes the part a real name, so "..Cantora" and "Cantora 2.3" pass.
        if (c != u'.' && c != u' ')
            onlyDotsAndSpaces = false;
    }
    return true;
}

CShortcutsPpg::CShortcutsPpg(CInstallWizard* wizard)
    : CWizardPropertyPage(wizard, CWizardPageId::Shortcuts, u"Create Shortcuts",
                          u"Please select which shortcuts you would like to create.")
{
}

bool CShortcutsPpg::CanAutoAdvance()
{
    return CanAutoAdvancePage(GetPageId(), GetInstallOptions(), m_wizard->GetFeatures(), false);
}

void CShortcutsPpg::InitPage()
{
    const CInstallOptions& options = GetInstallOptions();
    // An in-place upgrade is a Custom run over an earlier installation that is not portable;
    // Express runs and portable installs are treated as fresh for the Start Menu.
    const bool upgradeInPlace = options.PreviousInstallFound && !options.Portable && !options.Express;
    const int32_t version = GetProductVersionNumber(GetProductItem(IBXSettings::kVersionText));
    int32_t storedVersion = -1;
    m_createStartMenu = !upgradeInPlace;
    if (!upgradeInPlace) {
        // Read only outside an in-place upgrade, so the log shows -1 for upgrades.
        storedVersion = CInstallerSettings(false).ReadInt(kStartMenuVersionValue, -1);
        // The folder for this version exists already.
        if (storedVersion == version)
            m_createStartMenu = false;
    }
    // Desktop and Quick Launch are off whenever an earlier non-portable installation exists,
    // Express included. A portable install beside one still has them on, though ApplyPage writes
    // nothing for it.
    m_createDesktop = m_createQuickLaunch = !(options.PreviousInstallFound && !options.Portable);
    BXLog(BXLogId::ShortcutDefaults, upgradeInPlace, storedVersion, version, m_createStartMenu, m_createDesktop,
          m_createQuickLaunch);
}

void CShortcutsPpg::OnCreate()
{
    // The checkboxes start from the flags InitPage set, so InitPage has to run first for the
    // defaults to show.
    CWizardPropertyPage::OnCreate();
    m_prompt = CreateStatic(
        Translate(u"Install Wizard is now ready to install shortcuts. Please select from the following options"));
    m_startMenuBox = CreateChild<BXCheckbox>(Translate(u"Create Start Menu shortcuts"), m_createStartMenu);
    m_desktopBox = CreateChild<BXCheckbox>(Translate(u"Create a desktop shortcut"), m_createDesktop);
    // On versions without Quick Launch the box is never made and stays null, which Layout and
    // OnNext check for.
    if (HasQuickLaunch(GetOsVersionCode()))
        m_quickLaunchBox = CreateChild<BXCheckbox>(Translate(u"Create a Quick Launch shortcut"), m_createQuickLaunch);
}

void CShortcutsPpg::Layout(const RECT& rect)
{
    CLayoutHelper layout(this, rect);
    // The prompt goes first, then each box below it in creation order.
    layout.DockTop(m_prompt.Get());
    layout.DockTop(m_startMenuBox.Get(), CLayoutHelper::kDefaultGap, CLayoutHelper::kPreferredLeft);
    layout.DockTop(m_desktopBox.Get(), CLayoutHelper::kDefaultGap, CLayoutHelper::kPreferredLeft);
    if (m_quickLaunchBox.Get() != nullptr)
        layout.DockTop(m_quickLaunchBox.Get(), CLayoutHelper::kDefaultGap, CLayoutHelper::kPreferredLeft);
}

bool CShortcutsPpg::OnNext()
{
    // On an auto-advancing run the boxes are not read and nothing is stored, so InitPage's
    // defaults apply, including Quick Launch on versions where no box exists.
    if (!CanAutoAdvance()) {
        // A missing box counts as unchecked, so an interactive run on such a version makes no
        // Quick Launch shortcut.
        auto checked = [](BXCheckbox* box) { return box != nullptr && box->IsChecked(); };
        m_createStartMenu = checked(m_startMenuBox.Get());
        m_createDesktop = checked(m_desktopBox.Get());
        m_createQuickLaunch = checked(m_quickLaunchBox.Get());
        CInstallerSettings settings(false);
        // Only the Start Menu choice is stored; a failure to store is logged and does not hold the
        // page.
        const bool stored = settings.WriteInt(kCreateStartMenuValue, m_createStartMenu ? 1 : 0);
        BXLog(BXLogId::ShortcutChoices, m_createStartMenu, m_createDesktop, m_createQuickLaunch,
              m_quickLaunchBox.Get() != nullptr, stored ? u"stored" : u"not stored");
    }
    return ApplyPage();
}

bool CShortcutsPpg::ApplyPage()
{
    // A portable install writes no shortcut and stores no Start Menu version, yet the page still
    // moves on.
    if (GetInstallOptions().Portable) {
        BXLog(BXLogId::ShortcutsPortable);
        return true;
    }
    const CShortcutFolders folders = Folders();
    // Start Menu first, then Quick Launch, then desktop. Each step logs and returns on its own
    // failure, so the later ones still run.
    if (m_createStartMenu)
        CreateStartMenuFolder(folders);
    if (m_createQuickLaunch)
        CreateQuickLaunchShortcut(folders);
    if (m_createDesktop)
        CreateDesktopShortcut(folders);
    return true;
}

CShortcutFolders CShortcutsPpg::Folders() const
{
    // Folders given through SetFolders win; otherwise the known folders are looked up again on
    // every call.
    if (m_foldersSet)
        return m_folders;
    CShortcutFolders folders;
    folders.commonPrograms = GetCommonProgramsFolder();
    folders.commonDesktop = GetCommonDesktopFolder();
    folders.userApplicationData = GetUserApplicationDataFolder();
    return folders;
}

void CShortcutsPpg::CreateStartMenuFolder(const CShortcutFolders& folders)
{
    const BXString name = GetProductItem(IBXSettings::kStartMenuFolder);
    // The name is checked before anything else, because the folder built from it is deleted with
    // its content below.
    if (!IsPlainRelativeFolderName(name)) {
        BXLog(BXLogId::StartMenuNameRefused, name);
        return;
    }
    if (folders.commonPrograms.IsEmpty()) {
        BXLog(BXLogId::ShortcutFolderMissing, u"Start Menu", folders.commonPrograms);
        return;
    }
    // Stored only for a folder that is rebuilt: the value says the folder of this version exists.
    const int32_t version = GetProductVersionNumber(GetProductItem(IBXSettings::kVersionText));
    CInstallerSettings settings(false);
    const bool stored = settings.WriteInt(kStartMenuVersionValue, version);
    BXString folder = folders.commonPrograms + name;
    // commonPrograms is not empty here, so a last character exists; the trailing backslash lets
    // link names be appended directly.
    if (!IsSeparator(folder.GetAt(folder.GetLength() - 1)))
        folder.Append(u'\\');
    // Deleting first removes links from an earlier installation that this run does not recreate.
    // The creation result is only logged, and a link saved into a missing folder fails and is
    // logged in turn.
    const bool deleted = DeleteFolder(folder);
    const bool created = CreateFolder(folder, false);
    BXLog(BXLogId::StartMenuRebuilt, folder, deleted ? u"yes" : u"no", created ? u"yes" : u"no", version,
          stored ? u"stored" : u"not stored");

    const BXString productName = GetProductName(1);
    const BXString& destination = GetInstallOptions().Destination;
    const BXString none;
    // The main program link gets Application.ico as found by FindResourceFile; the empty none
    // string means no arguments.
    CreateShortcutIfTargetExists(folder + productName + u".lnk", MainProgram(), none,
                                 FindResourceFile(BXString(u"Application.ico"), kArtAny));
    if (IsProductFeatureOn(kFeatureNetworkHost)) {
        const BXString launcher = LauncherPath();
        if (!launcher.IsEmpty())
            CreateShortcutIfTargetExists(folder + u"Network Host.lnk", launcher, BXString(u"/NetworkHost"),
                                         FindResourceFile(BXString(u"Server.ico"), kArtAny));
    }
    // The uninstall link is tried for every installation; like every link here, it appears only if
    // its program exists in the destination.
    CreateShortcutIfTargetExists(folder + u"Uninstall " + productName + u".lnk", destination + u"BXMediaUninstall.exe",
                                 none, none);
    if (IsProductFeatureOn(kFeatureCoverPrinter))
        CreateShortcutIfTargetExists(folder + u"Cover Printer.lnk", destination + u"CoverPrinter.exe", none, none);
    if (IsProductFeatureOn(kFeatureStudioTool))
        CreateShortcutIfTargetExists(folder + u"Studio Tool.lnk", destination + u"StudioTool.exe", none, none);
}

void CShortcutsPpg::CreateQuickLaunchShortcut(const CShortcutFolders& folders)
{
    // Quick Launch lies below the user's application data folder; an empty data folder gives an
    // empty path, which is logged as missing.
    const BXString folder = folders.userApplicationData.IsEmpty()
                                ? BXString()
                                : folders.userApplicationData + u"Microsoft\\Internet Explorer\\Quick Launch\\";
    // CreateFolder also makes the folder when it does not exist yet; if that fails, the shortcut
    // is skipped.
    if (folder.IsEmpty() || !CreateFolder(folder, false)) {
        BXLog(BXLogId::ShortcutFolderMissing, u"Quick Launch", folder);
        return;
    }
    CreateShortcutIfTargetExists(folder + GetProductName(1) + u".lnk", MainProgram(), BXString(),
                                 FindResourceFile(BXString(u"application.ico"), kArtAny));
}

void CShortcutsPpg::CreateDesktopShortcut(const CShortcutFolders& folders)
{
    if (folders.commonDesktop.IsEmpty()) {
        BXLog(BXLogId::ShortcutFolderMissing, u"Desktop", folders.commonDesktop);
        return;
    }
    CreateShortcutIfTargetExists(folders.commonDesktop + GetProductName(1) + u".lnk", MainProgram(), BXString(),
                                 FindResourceFile(BXString(u"application.ico"), kArtAny));
}
