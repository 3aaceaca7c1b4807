// Drives the install engine in a prefix the way the copy-and-install and
// finish pages will: "install <package folder> <destination>" finds an
// earlier installation, places the core libraries and the program files,
// writes the records and runs the finishing sequence. Product names and
// keys come from the engine's tools double; exits 0 when the run went
// through, 2 for bad arguments, 3 when the core libraries were cancelled.
// "hold <file> <ms> <ready file>" keeps the file open with share mode 0,
// writes the ready file once it holds it, and lets go after ms.
// "stage <source> <target> <destination>" takes the next-log-on route for
// one file and writes the pending work (Finalize values, RunOnce entry).
// "copytree <source> <target>" copies a tree in mode CheckVersion (benchmark).
#include "BXFolderOperations.h"
#include "BXHandle.h"
#include "CCoreLibraries.h"
#include "CEngineTestTools.h"
#include "CFilePlacer.h"
#include "CFinishing.h"
#include "CInstallOptions.h"
#include "CInstallationRecords.h"
#include "CPendingWork.h"
#include "CPlacementRules.h"
#include "CRecordingRunHost.h"
#include "CToolsKey.h"

namespace {

BXString Folder(const wchar_t* text)
{
    BXString folder(BXFromWide(text));
    if (!folder.HasTrailingBackslash())
        folder.Append(u'\\');
    return folder;
}

int Hold(const wchar_t* path, const wchar_t* milliseconds, const wchar_t* ready)
{
    BXHandle file(::CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file.IsValid())
        return 1;
    BXHandle(::CreateFileW(ready, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ::Sleep(DWORD(_wtoi(milliseconds)));
    return 0;
}

int Stage(const wchar_t* source, const wchar_t* target, const wchar_t* destination)
{
    CEngineTestTools tools;
    CFilePlacer placer(Folder(destination));
    placer.StageForNextLogon(BXString(BXFromWide(source)), BXString(BXFromWide(target)), false);
    WritePendingActions(Folder(destination));
    return PendingFileList().IsEmpty() ? 1 : 0;
}

int CopyTree(const wchar_t* source, const wchar_t* target)
{
    CEngineTestTools tools;
    CRecordingRunHost host;
    CFilePlacer placer(Folder(target));
    BXStringArray registrable;
    placer.CopyTree(host, Folder(source), Folder(target), kCopyCheckVersion, &registrable);
    return host.GetProgressPosition() == 100 ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 4 && std::wstring(argv[1]) == L"copytree")
        return CopyTree(argv[2], argv[3]);
    if (argc == 5 && std::wstring(argv[1]) == L"stage")
        return Stage(argv[2], argv[3], argv[4]);
    if (argc == 5 && std::wstring(argv[1]) == L"hold")
        return Hold(argv[2], argv[3], argv[4]);
    if (argc != 4 || std::wstring(argv[1]) != L"install")
        return 2;
    CEngineTestTools tools;
    const BXString package = Folder(argv[2]);
    CInstallOptions& options = GetInstallOptions();
    options.Destination = Folder(argv[3]);
    CInstallationRecords::ApplyEarlierInstallation(CInstallationRecords::FindEarlierInstallation());
    // The default settings step makes the product key's sub-keys on a first installation.
    CToolsKey::OpenProduct(u"Properties", true);
    CToolsKey::OpenProduct(u"Installer", true);

    CreateFolder(options.Destination, false);
    if (!PlaceCoreLibraries(package, options.Destination))
        return 3;
    CInstallationRecords records(package);
    records.WriteInstallationRecord();

    CRecordingRunHost host;
    CFilePlacer placer(options.Destination);
    BXString vantune = package;
    vantune.AppendPath(u"Vantune");
    BXStringArray registrable;
    placer.CopyTree(host, vantune, options.Destination, kCopyAlwaysOverwrite, &registrable);
    records.WriteUninstallEntry();
    RunFinishingSequence();
    return 0;
}
