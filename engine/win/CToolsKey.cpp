/*
 * Wraps a registry key obtained from the tools component's settings service and keeps a readable
 * name for logging. Opening always yields a CToolsKey, even when the service or key is missing;
 * every operation then checks m_key and returns false or an empty result. Writes and deletions log
 * under that name, while reads log nothing.
 */
#include "CToolsKey.h"

#include "BXDllString.h"

namespace {

// The tools component reports a failed key or value by result only.
constexpr int32_t kNoErrorCode = -1;

} // namespace

// The logged name shows a placeholder for the product key rather than its path; a missing key is
// logged only when creating it was asked for.
CToolsKey CToolsKey::OpenProduct(const BXChar* subKey, bool create)
{
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    BXString name = BXString::Formatted(u"HKEY_CURRENT_USER\\<product key>\\%s", subKey);
    IBXRegistryKey* key = settings != nullptr ? settings->OpenProductKey(subKey, create) : nullptr;
    if (key == nullptr && create)
        BXLog(BXLogId::RegistryKeyFailed, name, kNoErrorCode);
    return CToolsKey(key, name);
}

// Any root other than local machine or classes root is named HKEY_CURRENT_USER in the log.
CToolsKey CToolsKey::Open(int32_t root, const BXChar* path, bool create)
{
    IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings);
    const BXChar* rootName = root == IBXSettings::kLocalMachine  ? u"HKEY_LOCAL_MACHINE"
                             : root == IBXSettings::kClassesRoot ? u"HKEY_CLASSES_ROOT"
                                                                 : u"HKEY_CURRENT_USER";
    BXString name = BXString::Formatted(u"%s\\%s", rootName, path);
    IBXRegistryKey* key = settings != nullptr ? settings->OpenKey(root, path, create) : nullptr;
    if (key == nullptr && create)
        BXLog(BXLogId::RegistryKeyFailed, name, kNoErrorCode);
    return CToolsKey(key, name);
}

// Failure is logged both when the key is absent and when the write fails.
bool CToolsKey::WriteString(const BXChar* name, const BXString& value)
{
    const bool ok = bool(m_key) && m_key->WriteString(name, value.GetString());
    if (ok)
        BXLog(BXLogId::RegistryValueWritten, m_name, name, value);
    else
        BXLog(BXLogId::RegistryValueFailed, m_name, name, kNoErrorCode);
    return ok;
}

bool CToolsKey::WriteInt(const BXChar* name, int32_t value)
{
    const bool ok = bool(m_key) && m_key->WriteInt(name, value);
    if (ok)
        BXLog(BXLogId::RegistryValueWritten, m_name, name, BXString::FromInt(value));
    else
        BXLog(BXLogId::RegistryValueFailed, m_name, name, kNoErrorCode);
    return ok;
}

bool CToolsKey::ReadString(const BXChar* name, BXString& value) const
{
    if (!m_key)
        return false;
    BXDllStringRef out(value);
    return m_key->ReadString(name, &out);
}

bool CToolsKey::ReadInt(const BXChar* name, int32_t& value) const
{
    return bool(m_key) && m_key->ReadInt(name, &value);
}

// Only a successful deletion is logged.
bool CToolsKey::DeleteValue(const BXChar* name)
{
    const bool ok = bool(m_key) && m_key->DeleteValue(name);
    if (ok)
        BXLog(BXLogId::RegistryValueDeleted, m_name, name);
    return ok;
}

// Stops when no first value is left, when a deletion fails (otherwise the same name would be
// retried), or after 100000 rounds; a key that was never opened is left alone.
void CToolsKey::DeleteAllValues()
{
    if (!m_key)
        return;
    BXString name;
    // Deleting shifts the indexes, so always take the first until none is left.
    for (int32_t guard = 0; guard < 100000; ++guard) {
        name.Empty();
        BXDllStringRef out(name);
        if (!m_key->EnumValue(0, &out) || !DeleteValue(name.GetString()))
            break;
    }
}

// Example: a 1000-byte value fails against the 256-byte buffer and reports 1000, so the buffer
// grows to 1000 and the read is retried. On success the buffer is cut to the reported size. A
// failure that reports no larger size, or four failed tries, returns false with type and data
// untouched.
bool CToolsKey::ReadValue(const BXChar* name, uint32_t& type, std::vector<uint8_t>& data) const
{
    if (!m_key)
        return false;
    std::vector<uint8_t> buffer(256);
    // A value larger than the buffer reports its size; it may grow between calls.
    for (int attempt = 0; attempt < 4; ++attempt) {
        uint32_t size = uint32_t(buffer.size());
        uint32_t valueType = 0;
        if (m_key->ReadValue(name, &valueType, buffer.data(), &size)) {
            buffer.resize(size);
            type = valueType;
            data = std::move(buffer);
            return true;
        }
        if (size <= buffer.size())
            return false;
        buffer.resize(size);
    }
    return false;
}

bool CToolsKey::WriteValue(const BXChar* name, uint32_t type, const std::vector<uint8_t>& data)
{
    // Empty data is passed as a null pointer with size zero.
    const bool ok =
        bool(m_key) && m_key->WriteValue(name, type, data.empty() ? nullptr : data.data(), uint32_t(data.size()));
    if (ok)
        BXLog(BXLogId::RegistryRawValueWritten, m_name, name, int32_t(type), int32_t(data.size()));
    else
        BXLog(BXLogId::RegistryValueFailed, m_name, name, kNoErrorCode);
    return ok;
}

// Logged with its outcome, whether or not the deletion succeeded.
bool CToolsKey::DeleteSubKey(const BXChar* name)
{
    if (!m_key)
        return false;
    const bool ok = m_key->DeleteSubKey(name);
    BXLog(BXLogId::RegistrySubKeyDeleted, m_name, name, int32_t(ok));
    return ok;
}

bool CToolsKey::DeleteAllSubKeys()
{
    if (!m_key)
        return false;
    const bool ok = m_key->DeleteAllSubKeys();
    BXLog(BXLogId::RegistrySubKeysCleared, m_name, int32_t(ok));
    return ok;
}

// Enumerates from index 0 up to the first index that fails; without a key the loop never runs and
// the list is empty.
std::vector<BXString> CToolsKey::ValueNames() const
{
    std::vector<BXString> names;
    for (int32_t index = 0; m_key; ++index) {
        BXString name;
        BXDllStringRef out(name);
        if (!m_key->EnumValue(index, &out))
            break;
        names.push_back(name);
    }
    return names;
}

std::vector<BXString> CToolsKey::SubKeyNames() const
{
    std::vector<BXString> names;
    for (int32_t index = 0; m_key; ++index) {
        BXString name;
        BXDllStringRef out(name);
        if (!m_key->EnumSubKey(index, &out))
            break;
        names.push_back(name);
    }
    return names;
}
