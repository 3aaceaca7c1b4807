/*
 * Installs a package in steps. Load reads its description, downloading it first when it is given
 * as an http address. Install locates or downloads the payload, runs the top-level package action
 * that picks the base folder, then runs each file entry's actions, collecting uninstall entries
 * for the files, folders and values it creates. CleanUp removes the extraction folder that Install
 * filled. Failures go through Fail, which stores the message that ReportFailure logs, flags in
 * shared memory and may show to the user.
 */
#include "CInstallPackage.h"

#include "BXFileSystem.h"
#include "BXFolderOperations.h"
#include "BXKnownFolders.h"
#include "BXLog.h"
#include "BXProcessPaths.h"
#include "BXRunProgram.h"
#include "BXSharedMemory.h"
#include "BXTextFile.h"
#include "BXWindows.h"
#include "BXXmlDocument.h"
#include "CCACommandLine.h"
#include "CInstallGirderPlugin.h"
#include "CInstallWAPlugin.h"
#include "CMessages.h"
#include "CPackageRules.h"
#include "CPackageSettingsKey.h"

#include <cstring>

namespace {

// An empty path stays empty, so a missing folder never becomes the root "\".
BXString WithBackslash(BXString path)
{
    if (!path.IsEmpty() && !path.HasTrailingBackslash())
        path.Append(u'\\');
    return path;
}

// Empty when the tools component offers no settings service.
BXString ProductName(int32_t form)
{
    BXString name;
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings)) {
        BXDllStringRef ref(name);
        settings->GetProductName(form, &ref);
    }
    return name;
}

bool FileExists(const BXString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.W());
    // Directories do not count as files.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool DeleteFileForced(const BXString& path)
{
    ::SetFileAttributesW(path.W(), FILE_ATTRIBUTE_NORMAL);
    return ::DeleteFileW(path.W()) != FALSE;
}

const BXChar* Outcome(bool ok)
{
    return ok ? u"done" : u"failed";
}

} // namespace

// Every folder ends in a backslash, so later code appends names directly.
CPackageFolders CPackageFolders::Default()
{
    CPackageFolders folders;
    folders.programPath = WithBackslash(GetProcessPaths().GetProgramPath());
    folders.temporaryFolder = WithBackslash(GetTemporaryFolder());
    folders.systemFolder = WithBackslash(GetSystemFolder());
    folders.windowsFolder = WithBackslash(GetWindowsFolder());
    return folders;
}

CInstallPackage::CInstallPackage() : m_folders(CPackageFolders::Default()) {}

BXString CInstallPackage::PackageFolder() const
{
    BXString folder = m_packageFile;
    folder.StripFileName();
    return folder;
}

bool CInstallPackage::Load(const BXString& path)
{
    BXLog(BXLogId::PackageLoading, path);
    BXString source = path;
    // The prefix check ignores case; any other text is read as a local path.
    if (source.Left(7).CompareNoCase(u"http://") == 0) {
        const BXString target =
            GetTemporaryFileName(m_folders.temporaryFolder, u"InstallPackage",
                                 PackageRules::TemporaryExtension(PackageRules::FileNameOfUrl(source)), true);
        const bool fetched =
            m_downloader != nullptr && m_downloader->Download(source, target, u"Install Package", u"Working...");
        BXLog(BXLogId::PackageFileFetched, source, target, Outcome(fetched));
        if (!fetched) {
            // Removes whatever partial file the failed download left.
            DeleteFileForced(target);
            return false;
        }
        source = target;
    }
    // For a downloaded package this is the temporary copy, so PackageFolder and DELETE_ORIGINAL
    // refer to the temporary folder.
    m_packageFile = source;
    BXString text;
    if (!BXTextFile::ReadTextFile(source, text)) {
        BXLog(BXLogId::PackageUnusable, source, u"cannot be read");
        return false;
    }
    m_description = CPackageDescription::Read(text);
    // Copied before the usability check so that the address is kept for failure reports.
    m_url = m_description.url;
    if (!m_description.Usable()) {
        BXLog(BXLogId::PackageUnusable, source, u"no actions, Name or address");
        return false;
    }
    // The name becomes a folder name under the temporary and skin folders, so unsafe names stop
    // the load.
    if (!PackageRules::IsSafeFolderName(m_description.name)) {
        BXLog(BXLogId::PackageNameRefused, m_description.name, source);
        return false;
    }
    BXLog(BXLogId::PackageLoaded, m_description.name, m_description.version,
          m_description.form == CPackageDescription::Form::Xml ? u"XML" : u"INI", m_description.actions.Join(u"|"),
          m_url, int32_t(m_description.files.size()));
    return true;
}

bool CInstallPackage::Install()
{
    // Actions run only when the payload is available.
    bool ok = FetchPayload() && RunPackageActions();
    // Runs on failure too; a payload found locally is never deleted, only a downloaded one.
    if (!m_payloadIsLocal && !m_payloadFile.IsEmpty() && !IsListed(u"DONT_CLEANUP")) {
        const bool deleted = DeleteFileForced(m_payloadFile);
        BXLog(BXLogId::PackagePayloadDeleted, m_payloadFile, Outcome(deleted));
    }
    if (ok)
        BXLog(BXLogId::PackageInstalled, m_description.name);
    else
        ReportFailure();
    return ok;
}

bool CInstallPackage::FetchPayload()
{
    const BXString candidate = PackageRules::LocalPayloadCandidate(m_url, m_packageFile);
    if (!candidate.IsEmpty() && FileExists(candidate))
        m_url = candidate;
    m_payloadName = PackageRules::FileNameOfUrl(m_url);
    if (!PackageRules::IsDownloadAddress(m_url)) {
        // An address without a backslash, such as "skin.zip", is joined to the package file's
        // folder.
        m_payloadFile = m_url.Find(u'\\') < 0 ? PackageFolder() + m_url : m_url;
        m_payloadIsLocal = true;
        BXLog(BXLogId::PackagePayloadLocal, m_payloadFile,
              candidate.IsEmpty() ? u"local address" : u"beside the package file");
        return true;
    }
    const BXString target = GetTemporaryFileName(m_folders.temporaryFolder, u"InstallPackage",
                                                 PackageRules::TemporaryExtension(m_payloadName), true);
    // The user is only asked when the description has file actions; any answer but yes cancels.
    if (m_confirmBeforeInstall && m_description.hasFileActions) {
        const BXString question =
            ProductName(0) + Translate(u" is about to install a component.  Do you wish to continue?");
        if (ShowQuestion(nullptr, question, Translate(u"Confirm Action")) != kAnswerYes)
            return Fail(u"Cancelled by the user.");
    }
    BXLog(BXLogId::PackagePayloadFetching, m_url, target);
    const bool fetched =
        m_downloader != nullptr && m_downloader->Download(m_url, target, m_description.name, Translate(u"Working..."));
    if (!fetched) {
        // A target that was never created still counts as removed.
        const bool removed = DeleteFileForced(target) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
        BXLog(BXLogId::PackagePayloadFailed, m_url, target, Outcome(removed));
        return Fail(BXString::Formatted(u"Failed to download file '%s'.", m_url));
    }
    m_payloadFile = target;
    return true;
}

bool CInstallPackage::RunPackageActions()
{
    // The tests run in order, so UNZIPDIR wins when several package actions are listed.
    if (IsListed(u"UNZIPDIR")) {
        m_extractionFolder = m_folders.temporaryFolder + m_description.name + u"\\";
        // Clears contents left by an earlier install of the same name before unpacking.
        DeleteFolder(m_extractionFolder);
        BXLog(BXLogId::PackageAction, m_description.name, u"UNZIPDIR", m_extractionFolder);
        if (!Unpack(m_extractionFolder))
            return false;
        m_baseFolder = m_extractionFolder;
        return RunFileActions();
    }
    if (IsListed(u"INSTALLSKIN") || IsListed(u"INSTALLMINISKIN"))
        return InstallSkin() && RunFileActions();
    // Media packages keep whatever base folder is already set.
    if (IsListed(u"INSTALLMEDIA") || IsListed(u"PREVIEWMEDIA")) {
        BXLog(BXLogId::PackageAction, m_description.name, u"INSTALLMEDIA", m_baseFolder);
        return RunFileActions();
    }
    if (IsListed(u"NONE")) {
        // Nothing is unpacked; file entries resolve beside the package file.
        m_baseFolder = PackageFolder();
        BXLog(BXLogId::PackageAction, m_description.name, u"NONE", m_baseFolder);
        return RunFileActions();
    }
    return Fail(u"Unknown package action.");
}

bool CInstallPackage::Unpack(const BXString& destination)
{
    // With SAVE_DIR_STRUCT the archive's folders are kept; otherwise its files are flattened.
    const bool keepFolders = IsListed(u"SAVE_DIR_STRUCT");
    IBXArchives* archives = BXGetToolsService(&IBXToolsDLL::GetArchives);
    // The service clears and fills this message through ref; it stays as set here only when there
    // is no service.
    BXString reason = u"no archive service";
    bool ok = false;
    if (archives != nullptr) {
        CreateFolder(destination, false);
        BXDllStringRef ref(reason);
        reason.Empty();
        ok = archives->ExpandZip(m_payloadFile.GetString(), destination.GetString(), keepFolders, &ref);
    }
    BXLog(BXLogId::PackageUnpacked, m_payloadFile, destination, keepFolders ? u"kept" : u"flattened",
          ok ? BXString(u"done") : reason);
    // Fail returns false, so a failed unpack stores its message and returns false.
    return ok || Fail(BXString::Formatted(u"Failed to unzip file '%s'.", m_payloadFile));
}

bool CInstallPackage::InstallSkin()
{
    // The skin is unpacked under the Mini View folder, and the extraction folder is left empty.
    BXString destination = m_folders.programPath + u"Skins\\Mini View\\" + m_description.name;
    DeleteFolder(destination);
    BXLog(BXLogId::PackageAction, m_description.name, u"INSTALLSKIN", destination);
    if (!Unpack(destination + u"\\"))
        return false;
    // The skin is the install's result, not a working folder: the extraction
    // folder stays empty so that CleanUp leaves the skin alone.
    m_baseFolder = destination + u"\\";
    BXXmlDocument mainXml;
    BXString root;
    // The root element of main.xml decides: VTMS goes to Standard View and VTFS to Lounge View;
    // any other or unreadable file keeps the skin in place.
    if (mainXml.LoadFile(destination + u"\\main.xml"))
        root = mainXml.GetNodeName(mainXml.GetRootNode());
    BXString target;
    if (root == u"VTMS")
        target = BXString::Formatted(u"%s%s\\", m_folders.programPath + u"Skins\\Standard View\\", m_description.name);
    else if (root == u"VTFS")
        target = BXString::Formatted(u"%s%s\\", m_folders.programPath + u"Skins\\Lounge View\\", m_description.name);
    if (target.IsEmpty()) {
        BXLog(BXLogId::PackageSkinPlaced, m_description.name, root, m_baseFolder, u"kept in place");
        return true;
    }
    // An existing skin of the same name is removed first. If the move fails, the skin stays under
    // Mini View and the install still succeeds.
    DeleteFolder(target);
    const bool moved = MoveFolder(m_baseFolder, target);
    if (moved) {
        DeleteFolder(m_baseFolder);
        m_baseFolder = target;
    }
    BXLog(BXLogId::PackageSkinPlaced, m_description.name, root, target, Outcome(moved));
    return true;
}

bool CInstallPackage::RunFileActions()
{
    for (const CPackageFileEntry& entry : m_description.files) {
        BXString file = entry.file;
        if (!entry.isUrl) {
            // "*.*" names the whole folder it sits in; only the folder part is resolved.
            const bool wholeFolder = file.RightOfLast(u"\\/") == u"*.*";
            BXString folderPart = file.Left(file.GetLength() - (wholeFolder ? 3 : 0));
            BXString resolved;
            // A bare "*.*" names the base folder itself, which ResolveInside would refuse as
            // empty.
            if (wholeFolder && (folderPart.IsEmpty() || folderPart == u"\\" || folderPart == u"/"))
                resolved = m_baseFolder;
            else if (PackageRules::ResolveInside(m_baseFolder, folderPart, resolved))
                resolved = wholeFolder ? resolved + u"\\" : resolved;
            else {
                BXLog(BXLogId::PackagePathRefused, u"File entry", entry.file, m_baseFolder);
                return Fail(BXString::Formatted(u"Path outside the package folder refused.\r\n%s", entry.file));
            }
            file = wholeFolder ? resolved + u"*.*" : resolved;
        }
        // The first failing action stops the whole install.
        for (const CPackageFileAction& action : entry.actions)
            if (!PerformFileAction(file, action.name, action.parameter))
                return false;
    }
    const BXString& name = m_description.name;
    bool versionWritten = false;
    // The version is stored under Plugins with the package name as value name. Its uninstall entry
    // is "V" plus the key path, like "F" for files and "D" for folders.
    if (!m_description.version.IsEmpty()) {
        CPackageSettingsKey plugins(u"Plugins", true);
        versionWritten = plugins.WriteString(name.GetString(), m_description.version);
        m_uninstallEntries.Add(BXString(u"V") + CPackageSettingsKey::FullPath(u"Plugins") + u"\\" + name);
    }
    if (!m_uninstallEntries.IsEmpty())
        WriteUninstallEntries(name, m_uninstallEntries);
    BXLog(BXLogId::PackageRecordsWritten, name, versionWritten ? u"written" : u"none", m_uninstallEntries.GetCount(),
          BXString(u"Plugins\\Uninstall\\") + name);
    return true;
}

bool CInstallPackage::PerformFileAction(const BXString& file, const BXString& action, const BXString& parameter)
{
    BXLog(BXLogId::PackageFileAction, action, parameter, file);
    BXString destination;
    bool refused = false;
    // Copy actions are checked first; a refused parameter fails before anything is created.
    if (PackageRules::CopyDestination(action, parameter, m_folders.programPath, m_description.name,
                                      m_folders.systemFolder, m_folders.windowsFolder, destination, refused)) {
        if (refused) {
            BXLog(BXLogId::PackagePathRefused, action, parameter, m_folders.programPath);
            return Fail(BXString::Formatted(u"Path outside the program folder refused.\r\n%s", parameter));
        }
        CreateFolder(destination, false);
        // "*.*" copies the folder's whole contents recursively, and partly failed copies do not
        // fail the action.
        if (file.RightOfLast(u"\\/") == u"*.*") {
            BXString source = file;
            source.StripFileName();
            CopyFolderInto(source, destination);
            return true;
        }
        return CopyFileInto(file, destination);
    }
    if (action == u"DELETE" || action == u"DELETE_ORIGINAL") {
        // DELETE_ORIGINAL deletes the package file. Failed deletes are logged but never stop the
        // install.
        const BXString& target = action == u"DELETE" ? file : m_packageFile;
        const bool deleted = DeleteFileForced(target);
        BXLog(BXLogId::PackageFileDeleted, target, Outcome(deleted), int32_t(deleted ? 0 : ::GetLastError()));
        return true;
    }
    if (action == u"DELETE_DIRECTORY") {
        BXString folder;
        // The parameter must resolve inside the program folder, or the action fails.
        if (!PackageRules::ResolveInside(m_folders.programPath, parameter, folder)) {
            BXLog(BXLogId::PackagePathRefused, action, parameter, m_folders.programPath);
            return Fail(BXString::Formatted(u"Path outside the program folder refused.\r\n%s", parameter));
        }
        const bool deleted = DeleteFolder(folder + u"\\");
        BXLog(BXLogId::PackageFileDeleted, folder, Outcome(deleted), 0);
        return true;
    }
    if (action == u"REGISTER") {
        // In-process registration is tried first, then registration as a remote-control plug-in.
        if (RegisterInProcess(file))
            return true;
        CInstallGirderPlugin remote;
        return remote.Install(file) || Fail(BXString::Formatted(u"Failed to register object.\r\n%s", file));
    }
    if (action == u"RUN" || action == u"EXECUTE") {
        // DONTWAIT starts the program without waiting. Otherwise the parameter is passed as
        // arguments and the program is waited for.
        if (parameter == u"DONTWAIT") {
            if (RunProgram(file, BXStringArray(), true, false))
                return true;
            return Fail(
                BXString::Formatted(u"Failed to start process.\r\n%s\r\nError: %d", file, int32_t(::GetLastError())));
        }
        if (RunAndWait(file, true, parameter))
            return true;
        return Fail(BXString::Formatted(u"Failed to start process.\r\n%s %s\r\nError: %d", file, parameter,
                                        int32_t(::GetLastError())));
    }
    if (action == u"INSTALL") {
        // Runs the program folder's package installer quietly on this file and waits for it.
        const BXString argument = BXString(u"/Q /Install ") + file;
        if (RunAndWait(m_folders.programPath + u"PackageInstaller.exe", true, argument))
            return true;
        return Fail(BXString::Formatted(u"Failed to install using Package Installer.\r\nParameters: %s\r\nError: %d",
                                        argument, int32_t(::GetLastError())));
    }
    if (action == u"REG_WA_IN" || action == u"REG_WA_DSP" || action == u"REG_WA_VIS" || action == u"REG_WA_PLUGIN" ||
        action == u"REG_PLUGIN") {
        // The plug-in installer adds its own records to the same uninstall list.
        CInstallWAPlugin plugin(m_description.name, &m_uninstallEntries);
        return plugin.Install(file, false) || Fail(BXString::Formatted(u"Failed to register plug-in.\r\n%s", file));
    }
    if (action == u"REGISTRY")
        return WriteRegistryValue(parameter);
    if (action == u"CLOSE_CA" || action == u"START_CA" || action == u"RESTART_CA")
        return ControlProduct(action);
    if (action == u"UPDATE_SERVICELIST") {
        // Only sent when a window of that class exists.
        if (::FindWindowW(L"VTFrame", nullptr) != nullptr)
            CCACommandLine::Execute(u"/ServiceUpdate");
        return true;
    }
    // Unknown actions are ignored and count as success.
    return true;
}

bool CInstallPackage::CopyFileInto(const BXString& file, const BXString& folder)
{
    // The target is the folder plus the file's name after its last separator.
    const BXString target = folder + file.RightOfLast(u"\\/");
    const bool copied = ::CopyFileW(file.W(), target.W(), FALSE) != FALSE;
    const int32_t error = copied ? 0 : int32_t(::GetLastError());
    BXLog(BXLogId::PackageFileCopied, file, target, Outcome(copied), error);
    // Any copy failure is reported with the in-use message.
    if (!copied)
        return Fail(BXString::Formatted(u"Destination file is in use.\r\n%s", target));
    ::SetFileAttributesW(target.W(), FILE_ATTRIBUTE_NORMAL);
    m_uninstallEntries.Add(BXString(u"F") + target);
    return true;
}

// source and destination must end in a backslash, since names are appended directly.
void CInstallPackage::CopyFolderInto(const BXString& source, const BXString& destination)
{
    int32_t files = 0, folders = 0, skipped = 0;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((source + u"*").W(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const BXString name(BXFromWide(data.cFileName));
        if (name == u"." || name == u"..")
            continue;
        // A link inside the payload is never followed: its target is no part of it.
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            ++skipped;
            continue;
        }
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // Each subfolder's "D" entry is recorded before its contents, then the copy recurses
            // into it.
            const BXString folder = destination + name + u"\\";
            CreateFolder(folder, false);
            m_uninstallEntries.Add(BXString(u"D") + folder);
            ++folders;
            CopyFolderInto(source + name + u"\\", folder);
            continue;
        }
        const BXString target = destination + name;
        if (::CopyFileW((source + name).W(), target.W(), FALSE)) {
            ::SetFileAttributesW(target.W(), FILE_ATTRIBUTE_NORMAL);
            m_uninstallEntries.Add(BXString(u"F") + target);
            ++files;
        } else {
            // A failed file copy is only counted, not reported as a failure.
            ++skipped;
        }
    } while (::FindNextFileW(find, &data));
    ::FindClose(find);
    BXLog(BXLogId::PackageFolderCopied, source, destination, files, folders, skipped);
}

bool CInstallPackage::WriteRegistryValue(const BXString& parameter)
{
    PackageRules::RegistryAction action;
    // A parameter that does not parse is skipped silently; ProductName(3) supplies the
    // [NameWithVersion] text.
    if (!PackageRules::ParseRegistryAction(parameter, ProductName(3), m_folders.programPath, action))
        return true;
    // The settings service opens three roots; a value under another root is not written.
    static const int32_t kServiceRoots[] = {IBXSettings::kCurrentUser, IBXSettings::kLocalMachine,
                                            IBXSettings::kClassesRoot, -1, -1};
    // Codes 0 to 2 select a service root; codes 3 and 4 map to -1, so e.g. HKEY_CURRENT_CONFIG (4)
    // opens no key.
    const int32_t root = kServiceRoots[PackageRules::RootCode(action.root)];
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    IBXRegistryKey* key =
        settings != nullptr && root >= 0 ? settings->OpenKey(root, action.key.GetString(), true) : nullptr;
    bool written = false;
    if (key != nullptr) {
        written = key->WriteString(action.valueName.GetString(), action.data.GetString());
        key->Release();
    }
    BXLog(BXLogId::PackageRegistryWritten, action.root, action.key, action.valueName, action.data, Outcome(written));
    return true;
}

bool CInstallPackage::ControlProduct(const BXString& action)
{
    // With m_leaveProductAlone set, product control actions are skipped and logged.
    if (m_leaveProductAlone) {
        BXLog(BXLogId::PackageProductAlone, action);
        return true;
    }
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    if (settings == nullptr)
        return true;
    BXString program;
    {
        BXDllStringRef ref(program);
        settings->GetProductItem(IBXSettings::kProgramFile, &ref);
    }
    const BXString mainProgram = m_folders.programPath + program;
    if (action == u"CLOSE_CA") {
        settings->RequestProductClose();
    } else if (action == u"START_CA") {
        if (!settings->IsProductRunning())
            RunProgram(mainProgram, BXStringArray(), true, false);
    } else if (settings->IsProductRunning()) {
        const BXString question =
            BXString::Formatted(
                Translate(u"%s must be restarted to complete installation of the package.\r\n\r\n").GetString(),
                ProductName(0)) +
            Translate(u"Do you want to restart it now?");
        if (ShowQuestion(nullptr, question, Translate(u"Confirm Action")) == kAnswerYes) {
            settings->RequestProductClose();
            RunProgram(mainProgram, BXStringArray(), true, false);
        }
    }
    return true;
}

// Always returns false, so callers can write return Fail(...).
bool CInstallPackage::Fail(const BXString& errorInfo)
{
    m_errorInfo = errorInfo;
    BXLog(BXLogId::PackageActionFailed, m_description.name, m_packageFile, errorInfo);
    return false;
}

void CInstallPackage::ReportFailure()
{
    BXLog(BXLogId::PackageFailed, m_description.name, m_errorInfo);
    // Sets a 4-byte shared-memory flag to 1 so another process can see that the install failed.
    BXSharedMemory flag(kErrorFlagName, 4);
    if (flag.IsValid()) {
        const uint32_t one = 1;
        std::memcpy(flag.Data(), &one, sizeof(one));
    }
    BXLog(BXLogId::PackageErrorFlagSet, m_description.name, flag.IsValid() ? u"done" : u"failed");
    if (m_reportFailure)
        ShowMessage(
            nullptr,
            BXString::Formatted(Translate(u"Failed to install package.\r\n\r\nMore Info: %s\r\nURL: %s").GetString(),
                                m_errorInfo, m_url),
            Translate(u"Information"));
}

void CInstallPackage::CleanUp()
{
    // Nothing is deleted for DONT_CLEANUP, for NONE, or when nothing was extracted, as after a
    // skin install.
    if (IsListed(u"DONT_CLEANUP") || IsListed(u"NONE") || m_extractionFolder.IsEmpty()) {
        BXLog(BXLogId::PackageCleanUp, m_description.name, u"nothing to delete");
        return;
    }
    const bool deleted = DeleteFolder(m_extractionFolder);
    BXLog(BXLogId::PackageCleanUp, m_description.name,
          BXString::Formatted(u"%s deleted: %s", m_extractionFolder, Outcome(deleted)));
}
