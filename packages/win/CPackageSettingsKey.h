// A key of the product's settings, opened through the tools component's
// settings service; released when it goes. Every write is logged by the
// caller. Also the uninstall lists that packages and plug-ins leave there.
#pragma once

#include "BXComPtr.h"
#include "BXStringArray.h"
#include "IBXTools.h"

class CPackageSettingsKey {
public:
    // The product key's sub-key; closed when there is no settings service.
    CPackageSettingsKey(const BXString& subKey, bool create);

    bool IsOpen() const { return bool(m_key); }
    bool WriteString(const BXChar* name, const BXString& value);
    bool WriteInt(const BXChar* name, int32_t value);
    bool ReadInt(const BXChar* name, int32_t& value) const;
    // value is left untouched when the key or the value is missing.
    bool ReadString(const BXChar* name, BXString& value) const;
    bool DeleteValue(const BXChar* name);
    // Deletes every value of the key; its sub-keys stay.
    void DeleteAllValues();

    // "Software\Brenix\<name form 3>\" + subKey: the path an uninstall entry names.
    static BXString FullPath(const BXString& subKey);

private:
    BXComPtr<IBXRegistryKey> m_key;
};

// "Plugins\Uninstall\" + name gets the entries as numbered values, the last
// entry under "0" and the first under the highest number. Values of an earlier,
// longer list are removed first. Nothing happens for an empty list.
bool WriteUninstallEntries(const BXString& name, const BXStringArray& entries);
