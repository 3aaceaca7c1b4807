// The registry records of an installation: the uninstall entry, the family's
// installation record, the installer values and the install counters; and
// the search for an earlier installation through the uninstall entries.
// Registry failures are logged and ignored; UI thread only.
#pragma once

#include "BXStringArray.h"

struct CEarlierInstallation {
    BXString uninstallKeyName;
    bool found = false;
    BXStringArray otherVersions;
};

constexpr const BXChar* kUninstallRoot = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
constexpr const BXChar* kInstallationsKey = u"Software\\Brenix\\Coravel\\Installations";

class CInstallationRecords {
public:
    // packageFolder: the folder that holds "Vantune", with a trailing backslash.
    explicit CInstallationRecords(const BXString& packageFolder) : m_packageFolder(packageFolder) {}

    static CEarlierInstallation FindEarlierInstallation();
    // Stores the finder's result in the option record.
    static void ApplyEarlierInstallation(const CEarlierInstallation& earlier);

    void WriteInstallationRecord() const;
    void WriteUninstallEntry() const;
    static void UpdateFirstInstallValues(bool overExisting);
    static void UpdateInstallCounters(bool upgrade);

private:
    BXString m_packageFolder;
};
