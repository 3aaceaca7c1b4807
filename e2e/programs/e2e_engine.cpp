// Drives the install engine in a prefix the way the copy-and-install and
// finish pages will: "install <package folder> <destination>" finds an
// earlier installation, places the core libraries, the program files and the
// system folders (system files by version or always, fonts), registers the
// collected components, writes the records and runs the finishing sequence.
// Product names and keys come from the engine's tools double; message boxes
// take their answers from BXTOOLS_ANSWERS as the tools component does and
// each is printed as "box: <title>|<text>" (line breaks as \r and \n). Exits 0 when the run went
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
#include "BXKnownFolders.h"
#include "BXRunProgram.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

BXString Folder(const wchar_t* text)
{
    BXString folder(BXFromWide(text));
    if (!folder.HasTrailingBackslash())
        folder.Append(u'\\');
    return folder;
}

// The tools component's answer list: names or numbers, "|"-separated; an
// unreadable entry gives the box's default answer.
void LoadAnswers(CEngineTestTools& tools)
{
    const wchar_t* list = _wgetenv(L"BXTOOLS_ANSWERS");
    if (list == nullptr || list[0] == 0)
        return;
    static const std::map<std::wstring, int32_t> kNames = {{L"ok", 1},     {L"cancel", 2}, {L"abort", 3}, {L"retry", 4},
                                                           {L"ignore", 5}, {L"yes", 6},    {L"no", 7}};
    std::wstring text(list);
    size_t start = 0;
    for (;;) {
        const size_t bar = text.find(L'|', start);
        std::wstring entry = text.substr(start, bar == std::wstring::npos ? std::wstring::npos : bar - start);
        for (wchar_t& c : entry)
            c = wchar_t(towlower(c));
        const auto named = kNames.find(entry);
        wchar_t* end = nullptr;
        const long number = entry.empty() ? 0 : wcstol(entry.c_str(), &end, 10);
        if (named != kNames.end())
            tools.answers.push_back(named->second);
        else if (end != nullptr && *end == 0)
            tools.answers.push_back(int32_t(number));
        else
            tools.answers.push_back(CEngineTestTools::kDefaultAnswer);
        if (bar == std::wstring::npos)
            break;
        start = bar + 1;
    }
}

void PrintBoxes(CEngineTestTools& tools)
{
    tools.onBox = [&tools] {
        const CEngineTestTools::Box& box = tools.boxes.back();
        BXString line(u"box: ");
        line.Append(box.title.c_str());
        line.Append(u'|');
        // Line breaks written as the log writes them, so one box is one line.
        BXString text(box.text.c_str());
        text.Replace(u"\r", u"\\r");
        text.Replace(u"\n", u"\\n");
        line.Append(text);
        std::printf("%s\n", line.ToUtf8().Get());
        std::fflush(stdout);
    };
}

void PlaceSystemFolder(CFilePlacer& placer, IInstallRunHost& host, const BXString& package, const BXChar* folder,
                       const BXString& target, int32_t mode, BXStringArray* registrable)
{
    BXString source = package;
    source.AppendPath(folder);
    placer.CopyTree(host, source, target, mode, registrable);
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
    LoadAnswers(tools);
    PrintBoxes(tools);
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
    PlaceSystemFolder(placer, host, package, u"System\\Check Version", GetSystemFolder(), kCopyCheckVersion,
                      &registrable);
    PlaceSystemFolder(placer, host, package, u"System\\Always Overwrite", GetSystemFolder(), kCopyAlwaysOverwrite,
                      &registrable);
    PlaceSystemFolder(placer, host, package, u"Fonts", GetFontsFolder(), kCopyFont, &registrable);
    for (const BXString& component : registrable)
        RegisterInProcess(component);
    records.WriteUninstallEntry();
    RunFinishingSequence();
    return 0;
}
