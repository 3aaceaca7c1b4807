#include "CSettingsMigration.h"

#include "BXFileChecks.h"
#include "BXFolderOperations.h"
#include "BXHandle.h"
#include "BXKnownFolders.h"
#include "BXLog.h"
#include "BXPropertyMap.h"
#include "BXWindows.h"
#include "CInstallOptions.h"
#include "CMigrationText.h"
#include "CProductKeys.h"
#include "CRegistryTreeCopy.h"
#include "CToolsKey.h"
#include "IBXTools.h"

#include <string>

namespace {

constexpr const BXChar* kSharedSettingsFile = u"TV Shared Settings.ini";

bool HasContent(const BXString& folder)
{
    return !folder.IsEmpty() && FolderExists(folder) && !IsFolderEmpty(folder, true, false);
}

void CopySharedSettings(const BXString& sourceFolder, bool overwrite)
{
    BXString source = sourceFolder;
    source.AppendPath(kSharedSettingsFile);
    if (!FileExists(source, false))
        return;
    BXString targetFolder = CSettingsMigration::ApplicationDataFolder() + u"Settings\\";
    CreateFolder(targetFolder, false);
    const BXString target = targetFolder + kSharedSettingsFile;
    const bool copied = ::CopyFileW(source.W(), target.W(), overwrite ? FALSE : TRUE) != FALSE;
    BXLog(BXLogId::SettingsFileCopied, source, target, int32_t(copied), int32_t(copied ? 0 : ::GetLastError()));
}

bool ReadSettingsFile(const BXString& path, std::string& bytes)
{
    BXHandle file(::CreateFileW(path.W(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    LARGE_INTEGER size{};
    // A settings file is small; anything else is not the package's copy.
    if (!file.IsValid() || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart > (1 << 20))
        return false;
    bytes.resize(size_t(size.QuadPart));
    DWORD read = 0;
    return bytes.empty() ||
           (::ReadFile(file.Get(), bytes.data(), DWORD(bytes.size()), &read, nullptr) && read == bytes.size());
}

// The defaults of a first installation are loaded before the migration, so the
// file may be the package's copy placed moments ago: the user's own settings
// file from the previous version is the one to keep then.
bool IsPackageDefaultSettingsFile(const BXString& target)
{
    BXString packaged = GetInstallOptions().LibraryFolder;
    if (packaged.IsEmpty())
        return false;
    packaged.AppendPath(u"Settings");
    packaged.AppendPath(kSharedSettingsFile);
    std::string present;
    std::string shipped;
    return ReadSettingsFile(target, present) && ReadSettingsFile(packaged, shipped) && present == shipped;
}

void CopyLibraryFolder(const BXString& source, const BXString& target)
{
    CreateFolder(target, false);
    BXLog(BXLogId::LibraryCopied, source, target, int32_t(CopyFolder(source, target)));
}

} // namespace

BXString CSettingsMigration::ApplicationDataFolder()
{
    const CInstallOptions& options = GetInstallOptions();
    if (!options.Portable)
        return GetProductApplicationDataFolder();
    // The portable product's own record names "<program>\Application Data\"; its tools add "Brenix\<name>\".
    BXString folder = options.Destination;
    folder.AppendPath(u"Application Data\\Brenix");
    folder.AppendPath(GetProductName(3));
    folder.Append(u'\\');
    return folder;
}

bool CSettingsMigration::LoadDefaultLibraryAndSettings()
{
    const CInstallOptions& options = GetInstallOptions();
    if (options.PreviousInstallFound && !options.Portable) {
        BXLog(BXLogId::DefaultSettingsSkipped);
        return false;
    }
    const BXString applicationData = ApplicationDataFolder();
    const BXString library = options.LibraryFolder;
    if (HasContent(library)) {
        const BXString target = applicationData + u"Library\\";
        CopyLibraryFolder(library, target);
        DeleteFolder(target + u"Settings\\");
        const BXString marker = target + u"Clone.flg";
        BXHandle file(
            ::CreateFileW(marker.W(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        BXLog(BXLogId::CloneMarkerWritten, marker, int32_t(file.IsValid()),
              int32_t(file.IsValid() ? 0 : ::GetLastError()));
    } else {
        BXLog(BXLogId::NoDefaultLibrary, library);
    }

    BXString settings = library;
    settings.AppendPath(u"Settings");
    settings.Append(u'\\');
    if (library.IsEmpty() || !HasContent(settings))
        return true;
    ImportSettingsFolder(settings);
    // The imported preferences stay; the identity, devices, paths and counters of their machine go.
    CToolsKey product = CToolsKey::OpenProduct(u"", false);
    for (const BXChar* name : {u"CD Writer", u"Installer", u"Library Specific", u"Portable Devices"})
        product.DeleteSubKey(name);
    CToolsKey::OpenProduct(u"DLNA", false).DeleteSubKey(u"Servers");
    CToolsKey libraryServer = CToolsKey::OpenProduct(u"Library Server", false);
    libraryServer.DeleteValue(u"UUID");
    libraryServer.DeleteValue(u"Registered Access Key");
    CToolsKey properties = CToolsKey::OpenProduct(u"Properties", false);
    for (const BXChar* name : {u"Library", u"Library Directory", u"Library Name", u"Import - Last Import Single Folder",
                               u"Install - Number Runs Total", u"Install - Number Runs After Last Install",
                               u"Install - First Install Date", u"Install - First Install"})
        properties.DeleteValue(name);
    return true;
}

void CSettingsMigration::ImportSettingsFolder(const BXString& folder)
{
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    const bool imported = settings != nullptr && settings->ImportSettingsFolder(folder.GetString());
    BXLog(BXLogId::SettingsFolderImported, folder, int32_t(imported));
    CopySharedSettings(folder, true);
}

bool CSettingsMigration::MigratePreviousVersion()
{
    const CInstallOptions& options = GetInstallOptions();
    if (options.PreviousInstallFound || options.NoUpgrade || options.Portable) {
        BXLog(BXLogId::MigrationSkipped, int32_t(options.PreviousInstallFound), int32_t(options.NoUpgrade),
              int32_t(options.Portable));
        return false;
    }
    const BXString productName = GetProductName(3);
    if (!(productName == kCurrentProductName)) {
        BXLog(BXLogId::MigrationNotThisProduct, productName);
        return false;
    }
    const BXString previousKey = BXString(u"Software\\Brenix\\") + kPreviousProductName;
    const BXString currentKey = BXString(u"Software\\Brenix\\") + kCurrentProductName;
    const BXString applicationData = ApplicationDataFolder();
    const BXString previousApplicationData = PreviousApplicationDataFolder(applicationData);

    BXString description;
    CToolsKey::Open(IBXSettings::kCurrentUser, (previousKey + u"\\Properties").GetString(), false)
        .ReadString(u"Library", description);
    if (!description.IsEmpty()) {
        BXPropertyMap map;
        map.LoadXml(description, u"XMLPH", 1.0);
        BXString libraryFolder = ExpandLibraryPath(map.GetString(u"LibraryPath", u""), previousApplicationData);
        if (!libraryFolder.IsEmpty() && FolderExists(libraryFolder))
            CopyLibraryFolder(libraryFolder, applicationData + u"Library\\");
        else
            BXLog(BXLogId::PreviousLibraryMissing, libraryFolder);
    }

    BXString previousFolder;
    CToolsKey::Open(IBXSettings::kCurrentUser, (previousKey + u"\\Installer").GetString(), false)
        .ReadString(u"Install Directory", previousFolder);
    BXStringArray replaceFrom;
    BXStringArray replaceTo;
    BuildMigrationReplacements(previousFolder, options.Destination, replaceFrom, replaceTo);
    BXStringArray leftOut;
    leftOut.Add(u"Installer");
    leftOut.Add(u"Dependencies");
    CRegistryTreeCopy(replaceFrom, replaceTo)
        .Copy(IBXSettings::kCurrentUser, previousKey, IBXSettings::kCurrentUser, currentKey, &leftOut);

    CToolsKey properties =
        CToolsKey::Open(IBXSettings::kCurrentUser, (currentKey + u"\\Properties").GetString(), false);
    properties.DeleteValue(u"Library");
    properties.DeleteSubKey(u"Libraries");

    const BXString target = ApplicationDataFolder() + u"Settings\\" + kSharedSettingsFile;
    const bool replaceDefault = IsPackageDefaultSettingsFile(target);
    if (replaceDefault)
        BXLog(BXLogId::DefaultSettingsFileReplaced, target);
    CopySharedSettings(previousApplicationData + u"Settings\\", replaceDefault);
    BXLog(BXLogId::MigrationDone, previousKey, currentKey, replaceFrom.GetCount());
    return true;
}
