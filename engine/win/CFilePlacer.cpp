/*
 * Places single files and whole folder trees into the destination. Prepare chooses each file's
 * action: skip, core, keep or copy. The copy runs inline in PlaceFile, or on CCopyWorkers in
 * CopyTree. Finish logs the outcome, falls back to a move at restart or staging for the next
 * log-on when a copy fails, and registers registrable files. Staged copies go to the Setup
 * subfolder of the destination, and deferred work goes to the pending file and register lists.
 */
#include "CFilePlacer.h"

#include "BXFileChecks.h"
#include "BXFolderOperations.h"
#include "BXFileSystem.h"
#include "BXKnownFolders.h"
#include "BXLibrary.h"
#include "BXLog.h"
#include "BXRunProgram.h"
#include "BXSystemFacts.h"
#include "CInstallOptions.h"
#include "CPendingWork.h"
#include "CPlacementRules.h"
#include "CVersionInfo.h"
#include "CCopyWorkers.h"
#include "FileList.h"

#include <deque>
#include <memory>
#include <utility>

namespace {

bool Exists(const BXString& path)
{
    return ::GetFileAttributesW(ToApiPath(path).W()) != INVALID_FILE_ATTRIBUTES;
}

BXString FolderOf(const BXString& path)
{
    BXString folder = path;
    folder.StripFileName();
    return folder;
}

BXString WithBackslash(const BXString& folder)
{
    BXString result = folder;
    if (!result.HasTrailingBackslash())
        result.Append(u'\\');
    return result;
}

BXString VersionText(uint64_t version)
{
    return BXString::Formatted(u"%d.%d.%d.%d", int32_t(version >> 48), int32_t((version >> 32) & 0xFFFF),
                               int32_t((version >> 16) & 0xFFFF), int32_t(version & 0xFFFF));
}

bool VersionFunctionsAvailable()
{
    // Checked once and cached in a static. The system folder's version.dll must load and export
    // GetFileVersionInfoW.
    static const bool available = [] {
        BXLibrary version;
        BXString path = GetSystemFolder();
        path.AppendPath(u"version.dll");
        return BXLoadLibrary(version, path, 0) && BXGetProcedure(version, u"GetFileVersionInfoW") != nullptr;
    }();
    return available;
}

} // namespace

// The destination always gets a trailing backslash here, so the staging folder is the destination
// plus Setup\.
CFilePlacer::CFilePlacer(const BXString& destination) : m_destination(WithBackslash(destination))
{
    m_staging = m_destination;
    m_staging.Append(u"Setup\\");
}

uint64_t CFilePlacer::VersionOf(const BXString& path)
{
    return GetFileVersion64(path);
}

CFilePlacer::Placement CFilePlacer::Prepare(const BXString& source, const BXString& target, int32_t mode)
{
    Placement placement;
    placement.source = source;
    placement.target = target;
    placement.mode = mode;
    const BXString folder = FolderOf(target);
    // Each folder is created once per placer; later files in the same folder skip the call.
    if (m_createdFolders.Find(folder.GetString(), false) < 0) {
        CreateFolder(folder, false);
        m_createdFolders.Add(folder);
    }
    // An already installed server program is run with "stop" before it is replaced.
    if (IsServerProgram(target) && Exists(target))
        RunAndWait(target, true, u"stop");

    placement.sixtyFour = IsSixtyFourBitTarget(target, m_destination);
    // A 64-bit target is skipped when not under WOW64. Finish logs it and returns false, the only
    // false result Finish gives.
    if (placement.sixtyFour && !BXSystemFacts().IsWow64()) {
        placement.action = Placement::Action::Skip;
        return placement;
    }
    // Core libraries are left to PlaceCoreLibraries; Finish returns true for them without a log
    // line.
    if (IsCoreLibrary(source)) {
        placement.action = Placement::Action::Core;
        return placement;
    }

    const bool targetExists = Exists(target);
    // Versions are read only when the mode asks for a version check, a target exists to compare
    // with and the source's extension carries a version. Otherwise both versions stay 0.
    const bool versioned = mode == kCopyCheckVersion && targetExists && HasVersionedExtension(source);
    const bool versionFunctions = versioned && VersionFunctionsAvailable();
    placement.sourceVersion = versionFunctions ? VersionOf(source) : 0;
    placement.targetVersion = versionFunctions ? VersionOf(target) : 0;
    if (!ShouldCopyFile(mode, source, versionFunctions, targetExists, placement.sourceVersion,
                        placement.targetVersion)) {
        placement.action = Placement::Action::Keep;
        return placement;
    }
    // No delete first: the copy replaces, and a failed copy leaves the old file in place.
    if (targetExists)
        ::SetFileAttributesW(ToApiPath(target).W(), FILE_ATTRIBUTE_NORMAL);
    placement.action = Placement::Action::Copy;
    return placement;
}

bool CFilePlacer::Finish(const Placement& placement, uint32_t copyError, BXStringArray* collect)
{
    const BXString& source = placement.source;
    const BXString& target = placement.target;
    bool deferred = false;
    switch (placement.action) {
    case Placement::Action::Skip:
        BXLog(BXLogId::FileSkipped64Bit, source, target);
        return false;
    case Placement::Action::Core:
        return true;
    case Placement::Action::Keep:
        BXLog(BXLogId::FileKept, source, target, VersionText(placement.sourceVersion),
              VersionText(placement.targetVersion));
        break;
    case Placement::Action::Copy:
        if (copyError == 0) {
            if (RegistersAsFont(placement.mode))
                ::AddFontResourceW(target.W());
            BXLog(BXLogId::FileCopied, source, target, VersionText(placement.sourceVersion),
                  VersionText(placement.targetVersion));
        } else if (ScheduleForRestart(source, target)) {
            deferred = true;
            BXLog(BXLogId::FileDeferred, source, target, int32_t(copyError));
            if (source.EndsWith(u"BXShellExt.dll", false) == 0)
                GetInstallOptions().ShellExtensionPlaced = false;
            else if (!target.ContainsNoCase(u"Windows\\Fonts"))
                GetInstallOptions().RestartRequired = true;
        } else {
            // Staging adds a pending entry only when its copy succeeds, so a longer list tells
            // "staged" from "not placed". The new entry sits at index before.
            const int32_t before = PendingFileList().GetCount();
            StageForNextLogon(source, target, false);
            if (PendingFileList().GetCount() > before)
                BXLog(BXLogId::FileStaged, source, target, int32_t(copyError), PendingFileList()[before]);
            else
                BXLog(BXLogId::FileNotPlaced, source, target, int32_t(copyError));
        }
        break;
    }

    if (!HasRegistrableExtension(source) || source.EndsWith(u"BXShellExt.dll", false) == 0)
        return true;
    if (deferred) {
        // A deferred file is not yet at its target, so its registration is queued with the pending
        // entries instead of run now.
        PendingRegisterList().Add(FormatPendingEntry(target, kRegisterFileMark));
    } else if (placement.sixtyFour) {
        BXLog(BXLogId::ComponentRegistered, target, u"64-bit RegSvr32",
              int32_t(RegisterWithRegSvr32(target, true, true)));
    } else if (collect != nullptr) {
        collect->Add(target);
    } else {
        BXLog(BXLogId::ComponentRegistered, target, u"in process", int32_t(RegisterInProcess(target)));
    }
    return true;
}

bool CFilePlacer::IsServerProgram(const BXString& target)
{
    return target.EndsWith(u"RendixServer.exe", false) == 0;
}

bool CFilePlacer::PlaceFile(const BXString& source, const BXString& target, BXStringArray* collect, int32_t mode)
{
    const Placement placement = Prepare(source, target, mode);
    // Only a Copy placement copies anything; the other actions pass error 0 to Finish.
    const uint32_t error = placement.action == Placement::Action::Copy ? m_copier.Copy(source, target) : 0;
    return Finish(placement, error, collect);
}

bool CFilePlacer::CopyTree(IInstallRunHost& host, const BXString& source, const BXString& target, int32_t mode,
                           BXStringArray* collect, int32_t copyThreads)
{
    const BXString sourceFolder = WithBackslash(source);
    const BXString targetFolder = WithBackslash(target);
    FileList list(sourceFolder, BXString(), true);
    const int64_t total = list.GetTotalSize();
    host.SetProgressRange(100);
    host.SetProgressPosition(0);
    host.PumpMessages();
    int64_t done = 0;
    int32_t position = 0;
    std::unique_ptr<CCopyWorkers> workers;
    // With copyThreads of zero or less, each file is placed inline and no workers exist.
    if (copyThreads > 0)
        workers = std::make_unique<CCopyWorkers>(copyThreads);
    const auto advance = [&](int64_t bytes) {
        done += bytes;
        // Percent of bytes done: 300 of 400 gives 75. The host is told only when the percent
        // changes, but messages are pumped after every file.
        const int32_t next = total > 0 ? int32_t(done * 100 / total) : 0;
        if (next != position) {
            position = next;
            host.SetProgressPosition(position);
        }
        host.PumpMessages();
    };
    // Placements prepared and handed to the workers, finished in list order.
    std::deque<std::pair<Placement, int64_t>> inHand;
    // Workers receive only Copy placements, in list order, so TakeOldest's result belongs to the
    // oldest Copy in inHand. While waiting, messages are pumped every kPumpIntervalMs.
    const auto finishOldest = [&] {
        const Placement& placement = inHand.front().first;
        uint32_t error = 0;
        if (placement.action == Placement::Action::Copy)
            while (!workers->TakeOldest(kPumpIntervalMs, error))
                host.PumpMessages();
        Finish(placement, error, collect);
        const int64_t bytes = inHand.front().second;
        inHand.pop_front();
        advance(bytes);
    };
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const BXString file = list.GetItem(i);
        const BXString relative = file.Mid(sourceFolder.GetLength());
        BXString destination = targetFolder;
        destination.Append(relative);
        if (workers == nullptr) {
            PlaceFile(file, destination, collect, mode);
            advance(list.GetItemSize(i));
            continue;
        }
        // Stopping a server program is a step of its own: what came before is finished first.
        if (IsServerProgram(destination))
            while (!inHand.empty())
                finishOldest();
        inHand.emplace_back(Prepare(file, destination, mode), list.GetItemSize(i));
        if (inHand.back().first.action == Placement::Action::Copy)
            workers->Submit(file, destination);
        // At most kCopiesAhead placements are in flight; the oldest are finished, in list order,
        // before more are prepared.
        while (int32_t(inHand.size()) > kCopiesAhead)
            finishOldest();
    }
    // Whatever is still in flight after the last file is finished here, so every placement reaches
    // Finish before returning.
    while (!inHand.empty())
        finishOldest();
    // Always true; failures of single files show only in the log.
    return true;
}

BXString CFilePlacer::MakeStagedPath(const BXString& source) const
{
    BXString staged = m_staging;
    staged.Append(FileNameOf(source));
    GetUnusedFileName(staged);
    return staged;
}

bool CFilePlacer::MoveAtRestart(const BXString& staged, const BXString& target)
{
    // With MOVEFILE_DELAY_UNTIL_REBOOT, Windows records the move and replaces the target at the
    // next restart.
    return ::MoveFileExW(ToApiPath(staged).W(), ToApiPath(target).W(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_DELAY_UNTIL_REBOOT) != FALSE;
}

bool CFilePlacer::ScheduleForRestart(const BXString& source, const BXString& target)
{
    CreateFolder(m_staging, false);
    const BXString staged = MakeStagedPath(source);
    if (!::CopyFileW(ToApiPath(source).W(), ToApiPath(staged).W(), FALSE))
        return false;
    if (MoveAtRestart(staged, target))
        return true;
    BXLog(BXLogId::RestartScheduleFailed, staged, target, int32_t(::GetLastError()));
    // Left behind, the copy would only hold a name the log-on route could use.
    ::DeleteFileW(ToApiPath(staged).W());
    return false;
}

void CFilePlacer::StageForNextLogon(const BXString& source, const BXString& target, bool archive)
{
    CreateFolder(m_staging, false);
    const BXString staged = MakeStagedPath(source);
    if (::CopyFileW(ToApiPath(source).W(), ToApiPath(staged).W(), FALSE))
        PendingFileList().Add(FormatPendingEntry(staged, target));
    // With a target, the work ends here. An empty target also stages the source's companions: its
    // whole folder when archive is set, otherwise a .zip of the same base name.
    if (!target.IsEmpty())
        return;
    if (archive) {
        CopyFolder(FolderOf(source), m_staging);
    } else {
        BXString zip = source;
        const int32_t dot = zip.ReverseFind(u'.');
        // Only a dot after the index ReverseFindOneOf returns is taken as the start of the
        // extension to replace.
        if (dot > zip.ReverseFindOneOf())
            zip = zip.Left(dot);
        zip.Append(u".zip");
        BXString stagedZip = m_staging;
        stagedZip.Append(FileNameOf(zip));
        ::CopyFileW(ToApiPath(zip).W(), ToApiPath(stagedZip).W(), FALSE);
    }
}

void CFilePlacer::DeleteOrDefer(const BXString& path, bool unregister)
{
    // A missing path means no work and no log line.
    if (!Exists(path))
        return;
    // When asked, a registrable file is unregistered before it is removed.
    if (unregister && HasRegistrableExtension(path))
        RegisterWithRegSvr32(path, false, false);
    ::SetFileAttributesW(ToApiPath(path).W(), FILE_ATTRIBUTE_NORMAL);
    if (::DeleteFileW(ToApiPath(path).W())) {
        BXLog(BXLogId::FileDeleted, path);
        return;
    }
    // A file that cannot be deleted now is queued under the delete mark for later.
    BXLog(BXLogId::FileDeleteDeferred, path, int32_t(::GetLastError()));
    PendingFileList().Add(FormatPendingEntry(path, kDeleteFileMark));
}
