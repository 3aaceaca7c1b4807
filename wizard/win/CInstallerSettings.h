// The product's "Installer" settings key, opened through the tools
// component's settings service. Without the service or the key, reads give
// their defaults and writes report false.
#pragma once

#include "BXString.h"

class IBXRegistryKey;

class CInstallerSettings {
public:
    // create: make the sub-key when it is missing.
    explicit CInstallerSettings(bool create);
    ~CInstallerSettings();
    CInstallerSettings(const CInstallerSettings&) = delete;
    CInstallerSettings& operator=(const CInstallerSettings&) = delete;

    bool IsOpen() const { return m_key != nullptr; }
    int32_t ReadInt(const BXChar* name, int32_t defaultValue) const;
    BXString ReadString(const BXChar* name) const;
    bool WriteInt(const BXChar* name, int32_t value);

private:
    IBXRegistryKey* m_key = nullptr;
};

constexpr const BXChar* kRunAutoInstallValue = u"Run Auto Install";
constexpr const BXChar* kInstallDirectoryValue = u"Install Directory";
