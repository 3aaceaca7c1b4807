// Drives the settings and dependency work of the install run in a prefix the
// way the copy-and-install page will, with the engine's tools double (the
// settings import is the real component's):
//   migrate <destination>                      previous version's settings
//   defaults <package> <destination> [portable] the package's library and settings
//   dependencies <package> <destination>       the dependency step (feature 182 on)
// Product data lives in "<user's application data>\Brenix\Cantora 23\".
// Exits 0 when the step ran, 1 when it was skipped or stopped, 2 for bad arguments.
#include "BXKnownFolders.h"
#include "BXToolsSettingsImport.h"
#include "CEngineTestTools.h"
#include "CInstallHelper.h"
#include "CInstallOptions.h"
#include "CRecordingRunHost.h"
#include "CSettingsMigration.h"

#include <cstdio>
#include <string>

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
    if (argc < 3)
        return 2;
    const std::wstring command(argv[1]);
    CEngineTestTools tools;
    BXString applicationData = GetApplicationDataFolder();
    applicationData.Append(u"Brenix\\Cantora 23\\");
    tools.applicationDataFolder = applicationData.View();
    tools.onImportSettingsFolder = [](const BXChar* folder) {
        return BXToolsSettingsImport::ImportFolder(BXString(folder), HKEY_CURRENT_USER, u"Software\\Brenix\\Cantora 23",
                                                   nullptr) > 0;
    };
    CInstallOptions& options = GetInstallOptions();
    options.AllowDowngrade = false;

    if (command == L"migrate" && argc == 3) {
        options.Destination = Folder(argv[2]);
        return CSettingsMigration::MigratePreviousVersion() ? 0 : 1;
    }
    if (command == L"defaults" && (argc == 4 || argc == 5)) {
        const BXString package = Folder(argv[2]);
        options.Destination = Folder(argv[3]);
        options.LibraryFolder = package + u"Library\\";
        options.Portable = argc == 5 && std::wstring(argv[4]) == L"portable";
        return CSettingsMigration::LoadDefaultLibraryAndSettings() ? 0 : 1;
    }
    if (command == L"dependencies" && argc == 4) {
        const BXString package = Folder(argv[2]);
        options.Destination = Folder(argv[3]);
        options.SupportFolders.Add(package + u"Support\\");
        options.BundledMediaFolder = package + u"Media\\";
        tools.features.insert(182);
        CRecordingRunHost host;
        CInstallHelper helper(host, nullptr);
        const bool ok = helper.RunDependencyStep();
        for (const std::u16string& text : host.statusTexts)
            std::printf("status: %s\n", BXString(text.c_str()).ToUtf8().Get());
        return ok && host.cancelCount == 0 ? 0 : 1;
    }
    return 2;
}
