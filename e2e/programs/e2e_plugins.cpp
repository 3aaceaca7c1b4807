// Drives the plug-in step in a prefix the way the copy-and-install page will:
// "plugins <support folder> <destination>" installs every package file of the
// support folder into the destination (the program path of the per-process
// path record), registers the shell integration and installs the driver
// through the destination's finishing program, and prints each status line
// as "status: <text>". Product names come from the packages' tools double,
// archives expand through the tools component's archive service, settings
// land under HKCU "Software\Brenix\Cantora 23". Exits 0 after the step, 2 for
// bad arguments.
#include "BXArchiveService.h"
#include "BXProcessPaths.h"
#include "CPackagesTestTools.h"
#include "CPluginStep.h"
#include "CRecordingRunHost.h"
#include "BXWindows.h"

#include <cstdio>

namespace {

BXString Folder(const wchar_t* text)
{
    BXString folder(BXFromWide(text));
    if (!folder.HasTrailingBackslash())
        folder.Append(u'\\');
    return folder;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4 || std::wstring(argv[1]) != L"plugins")
        return 2;
    CPackagesTestTools tools;
    tools.features.insert(CPluginStep::kDriverFeature);
    BXArchiveService archives(nullptr);
    tools.archives = &archives;

    const BXString destination = Folder(argv[3]);
    GetProcessPaths().SetProgramPath(destination, false, false);
    CPluginStepInputs inputs;
    inputs.supportFolders.Add(Folder(argv[2]));
    inputs.destination = destination;
    inputs.osCode = 1008;
    inputs.shellIntegrationEnabled = true;
    inputs.packageFolders = CPackageFolders::Default();
    inputs.packageFolders.programPath = destination;
    wchar_t temporary[MAX_PATH + 1] = {};
    ::GetTempPathW(MAX_PATH, temporary);
    inputs.packageFolders.temporaryFolder = Folder(temporary);

    CRecordingRunHost host;
    CPluginStepMachineActions actions(destination);
    CPluginStep step(host, actions, inputs, [] {});
    step.Run();
    for (const std::u16string& status : host.statusTexts)
        std::printf("status: %s\n", BXString(status.c_str()).ToUtf8().Get());
    return 0;
}
