/*
 * Wraps one product settings key obtained from the tools component's settings service. Every
 * method answers false or does nothing while the key is closed, which happens with no settings
 * service or when opening failed. FullPath builds the registry path an uninstall entry names, and
 * WriteUninstallEntries rewrites a package's uninstall list through the same class.
 */
#include "CPackageSettingsKey.h"

#include "BXLog.h"

#include <vector>

CPackageSettingsKey::CPackageSettingsKey(const BXString& subKey, bool create)
{
    // When OpenProductKey answers null, m_key stays empty and IsOpen is false.
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings))
        m_key = BXComPtr<IBXRegistryKey>(settings->OpenProductKey(subKey.GetString(), create));
}

bool CPackageSettingsKey::WriteString(const BXChar* name, const BXString& value)
{
    return m_key && m_key->WriteString(name, value.GetString());
}

bool CPackageSettingsKey::WriteInt(const BXChar* name, int32_t value)
{
    return m_key && m_key->WriteInt(name, value);
}

bool CPackageSettingsKey::ReadInt(const BXChar* name, int32_t& value) const
{
    return m_key && m_key->ReadInt(name, &value);
}

bool CPackageSettingsKey::ReadString(const BXChar* name, BXString& value) const
{
    if (!m_key)
        return false;
    BXString text;
    // The service writes through the BXDllStringRef into text rather than value, so value changes
    // only after a successful read.
    BXDllStringRef ref(text);
    if (!m_key->ReadString(name, &ref))
        return false;
    value = text;
    return true;
}

bool CPackageSettingsKey::DeleteValue(const BXChar* name)
{
    return m_key && m_key->DeleteValue(name);
}

void CPackageSettingsKey::DeleteAllValues()
{
    if (!m_key)
        return;
    // Names first: deleting while enumerating would skip every second value.
    std::vector<BXString> names;
    BXString name;
    for (int32_t index = 0;; ++index) {
        // Enumeration ends at the first index the key does not answer.
        BXDllStringRef ref(name);
        if (!m_key->EnumValue(index, &ref))
            break;
        names.push_back(name);
    }
    for (const BXString& value : names)
        m_key->DeleteValue(value.GetString());
}

BXString CPackageSettingsKey::FullPath(const BXString& subKey)
{
    BXString productName;
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings)) {
        BXDllStringRef ref(productName);
        // With no settings service productName stays empty, and the path then has no product part.
        settings->GetProductName(3, &ref);
    }
    BXString path = u"Software\\Brenix\\";
    path.Append(productName);
    path.AppendPath(subKey);
    return path;
}

bool WriteUninstallEntries(const BXString& name, const BXStringArray& entries)
{
    if (entries.IsEmpty())
        return true;
    const BXString subKey = BXString(u"Plugins\\Uninstall\\") + name;
    CPackageSettingsKey key(subKey, true);
    if (!key.IsOpen())
        return false;
    // Old values are removed so that a shorter list does not keep the tail of a longer one.
    key.DeleteAllValues();
    bool ok = true;
    const int32_t count = entries.GetCount();
    for (int32_t i = 0; i < count; ++i)
        ok = key.WriteString(BXString::FromInt(count - 1 - i).GetString(), entries[i]) && ok;
    BXLog(BXLogId::PluginUninstallWritten, count, subKey);
    return ok;
}
