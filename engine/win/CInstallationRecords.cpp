/*
 * Reads and writes the registry records of an installation. FindEarlierInstallation scans the
 * machine's uninstall entries for the product's family. ApplyEarlierInstallation copies that
 * result into the shared install options, which the writers then read. So those two calls come
 * before WriteInstallationRecord and WriteUninstallEntry if UninstallKeyName is to be current. The
 * portable option suppresses the machine-wide record and the uninstall entry, but not the
 * per-product installer values, and the two Update methods touch only the product's own keys.
 */
#include "CInstallationRecords.h"

#include "BXLog.h"
#include "BXRegKey.h"
#include "BXResourceFiles.h"
#include "CInstallOptions.h"
#include "CProductKeys.h"
#include "CToolsKey.h"
#include "CUninstallName.h"
#include "CVersionInfo.h"
#include "OsInfo.h"

namespace {

// Joins kUninstallRoot and a sub-key name with one backslash; an empty name leaves just the root
// plus a trailing backslash.
BXString UninstallKeyPath(const BXString& name)
{
    BXString path(kUninstallRoot);
    path.Append(u'\\');
    path.Append(name);
    return path;
}

// Kind 3 of the resource lookup: the custom art folder, then the default one.
constexpr int32_t kArtResource = 3;

} // namespace

// An exact match with the full name becomes the found key, and every other maker entry with the
// prefix goes to otherVersions. Without an exact match, MakeUnusedUninstallName picks a name that
// differs from those collected.
CEarlierInstallation CInstallationRecords::FindEarlierInstallation()
{
    CEarlierInstallation result;
    const BXString prefix = GetProductName(2);
    const BXString fullName = GetProductName(3);
    BXRegKey root;
    if (root.Open(HKEY_LOCAL_MACHINE, kUninstallRoot)) {
        BXString name;
        for (DWORD index = 0; root.EnumSubKey(index, name); ++index) {
            // An empty prefix skips every entry, so nothing is found. The length check keeps Left
            // from being asked for more characters than the name has.
            if (prefix.IsEmpty() || name.GetLength() < prefix.GetLength() ||
                name.Left(prefix.GetLength()).CompareNoCase(prefix) != 0)
                continue;
            BXRegKey entry;
            BXString publisher;
            // A sub-key that cannot be opened or has no Publisher string is passed over like a
            // foreign one.
            if (!entry.Open(HKEY_LOCAL_MACHINE, UninstallKeyPath(name).GetString()) ||
                !entry.ReadString(u"Publisher", publisher) || !IsMakerPublisher(publisher))
                continue;
            // The comparison is case-sensitive, as the tests expect. A maker entry that differs
            // from the full name only in case counts as another version, and the new name then
            // gets a suffix.
            if (name == fullName)
                result.uninstallKeyName = name;
            else
                result.otherVersions.Add(name);
        }
    }
    // found is decided before the fallback name is filled in, so it reflects only an exact match.
    result.found = !result.uninstallKeyName.IsEmpty();
    if (!result.found)
        result.uninstallKeyName = MakeUnusedUninstallName(fullName, result.otherVersions);
    BXLog(BXLogId::EarlierInstallation, result.uninstallKeyName, int32_t(result.found),
          result.otherVersions.GetCount());
    return result;
}

void CInstallationRecords::ApplyEarlierInstallation(const CEarlierInstallation& earlier)
{
    CInstallOptions& options = GetInstallOptions();
    options.UninstallKeyName = earlier.uninstallKeyName;
    options.OtherVersions = earlier.otherVersions;
    options.PreviousInstallFound = earlier.found;
}

void CInstallationRecords::WriteInstallationRecord() const
{
    const CInstallOptions& options = GetInstallOptions();
    const BXString fullName = GetProductName(3);
    if (!options.Portable) {
        CToolsKey installations = CToolsKey::Open(IBXSettings::kLocalMachine, kInstallationsKey, true);
        if (installations.IsOpen())
            installations.WriteString(u"", fullName);

        BXString programFile = m_packageFolder;
        programFile.AppendPath(u"Vantune");
        programFile.AppendPath(GetProductItem(IBXSettings::kProgramFile));
        CVersionInfo version;
        // When the program file's version cannot be read, an empty Version string is still
        // written, so the record keeps its full set of values.
        const BXString versionText = SUCCEEDED(version.Open(programFile)) ? version.GetVersionText(true) : BXString();

        BXString path(kInstallationsKey);
        path.AppendPath(fullName);
        CToolsKey record = CToolsKey::Open(IBXSettings::kLocalMachine, path.GetString(), true);
        if (record.IsOpen()) {
            record.WriteString(u"Path", options.Destination);
            record.WriteString(u"Version", versionText);
            record.WriteInt(u"OS Version", GetOsVersionCode());
            record.WriteString(u"Launcher Name", GetProductItem(IBXSettings::kLauncherName));
            record.WriteString(u"Uninstall Key", options.UninstallKeyName);
            BXString guid;
            // An existing non-empty GUID is kept, so a reinstall keeps the record's identity; a
            // missing or empty one gets a new GUID.
            if (record.ReadString(u"GUID", guid) && !guid.IsEmpty())
                BXLog(BXLogId::InstallationGuidKept, guid);
            else
                record.WriteString(u"GUID", BXString::NewGuidString());
        }
    }
    // The installer values are written for portable installs too, and the key is created when
    // missing.
    CToolsKey installer = CToolsKey::OpenProduct(u"Installer", true);
    if (installer.IsOpen()) {
        if (!options.DistributorID.IsEmpty())
            installer.WriteString(u"Distributor ID", options.DistributorID);
        installer.WriteString(u"Install Directory", options.Destination);
    }
}

void CInstallationRecords::WriteUninstallEntry() const
{
    const CInstallOptions& options = GetInstallOptions();
    if (options.Portable)
        return;
    const BXString path = UninstallKeyPath(options.UninstallKeyName);
    const BXString keyName = BXString::Formatted(u"HKEY_LOCAL_MACHINE\\%s", path);
    BXRegKey key;
    if (!key.Create(HKEY_LOCAL_MACHINE, path.GetString(), KEY_READ | KEY_WRITE)) {
        BXLog(BXLogId::RegistryKeyFailed, keyName, int32_t(key.Status()));
        return;
    }
    const BXString web = GetProductItem(IBXSettings::kWebAddress);
    // Destination must end with a backslash, since the uninstaller's file name is appended without
    // a separator.
    BXString uninstaller = options.Destination;
    uninstaller.Append(u"BXMediaUninstall.exe");
    const std::pair<const BXChar*, BXString> values[] = {
        {u"DisplayName", GetProductName(1)},
        {u"HelpLink", web},
        {u"URLUpdateInfo", web},
        {u"URLInfoAbout", web},
        {u"InstallLocation", options.Destination},
        {u"Publisher", BXString(u"Brenix, Inc.")},
        {u"DisplayVersion", GetProductItem(IBXSettings::kVersionText)},
        {u"DisplayIcon", FindResourceFile(u"application.ico", kArtResource)},
        {u"UninstallString", uninstaller},
    };
    for (const auto& [name, data] : values) {
        // The REG_SZ size in bytes includes the terminator, at two bytes per UTF-16 unit: a
        // 3-character value gives (3+1)*2 = 8.
        const DWORD bytes = DWORD(data.GetLength() + 1) * 2;
        if (key.WriteValue(name, REG_SZ, data.GetString(), bytes))
            BXLog(BXLogId::RegistryValueWritten, keyName, name, data);
        else
            BXLog(BXLogId::RegistryValueFailed, keyName, name, int32_t(key.Status()));
    }
}

void CInstallationRecords::UpdateFirstInstallValues(bool overExisting)
{
    CToolsKey properties = CToolsKey::OpenProduct(u"Properties", true);
    if (!properties.IsOpen())
        return;
    // First Install is 1 only for a fresh install; over an existing one, the date and the run
    // total are left as they were.
    properties.WriteInt(u"Install - First Install", overExisting ? 0 : 1);
    if (!overExisting) {
        BXString now;
        if (IBXLanguage* language = BXGetToolsService(&IBXToolsDLL::GetLanguage)) {
            BXDllStringRef out(now);
            language->GetDateTimeText(&out);
        }
        properties.WriteString(u"Install - First Install Date", now);
        properties.WriteInt(u"Install - Number Runs Total", 0);
    } else {
        properties.WriteInt(u"File Associations - Set", 1);
    }
}

void CInstallationRecords::UpdateInstallCounters(bool upgrade)
{
    // Properties is opened without create, so the runs-after-install counter is reset only where
    // the key already exists.
    CToolsKey properties = CToolsKey::OpenProduct(u"Properties", false);
    if (properties.IsOpen())
        properties.WriteInt(u"Install - Number Runs After Last Install", 0);
    CToolsKey installer = CToolsKey::OpenProduct(u"Installer", true);
    if (!installer.IsOpen())
        return;
    int32_t count = 0;
    // A missing count leaves count at 0, so the first install writes 1.
    installer.ReadInt(u"Install - Install Count", count);
    installer.WriteInt(u"Install - Install Count", count + 1);
    // Only a non-upgrade install clears the pending release-channel request: the two strings are
    // emptied and the two counts removed.
    if (!upgrade) {
        installer.WriteString(u"Release Channel - Pending Install", BXString());
        installer.WriteString(u"Release Channel - Pending Install Version", BXString());
        installer.DeleteValue(u"Release Channel - Pending Install Run Count");
        installer.DeleteValue(u"Release Channel - Pending Install Install Count");
    }
}
