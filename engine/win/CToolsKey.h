// A registry key of the tools component's settings service, released when it
// goes; every write is logged, failures included (they are then ignored).
#pragma once

#include "BXComPtr.h"
#include "BXLog.h"
#include "BXString.h"
#include "IBXTools.h"

#include <memory>
#include <vector>

class CToolsKey {
public:
    // The product key's sub-key (empty: the product key itself).
    static CToolsKey OpenProduct(const BXChar* subKey, bool create);
    static CToolsKey Open(int32_t root, const BXChar* path, bool create);

    bool IsOpen() const { return bool(m_key); }
    bool WriteString(const BXChar* name, const BXString& value);
    bool WriteInt(const BXChar* name, int32_t value);
    bool ReadString(const BXChar* name, BXString& value) const;
    bool ReadInt(const BXChar* name, int32_t& value) const;
    bool DeleteValue(const BXChar* name);
    // Deletes every value of the key.
    void DeleteAllValues();
    // A value of any type as raw bytes, and its write unchanged.
    bool ReadValue(const BXChar* name, uint32_t& type, std::vector<uint8_t>& data) const;
    bool WriteValue(const BXChar* name, uint32_t type, const std::vector<uint8_t>& data);
    // A sub-key with everything under it; true when it is gone (or was never there).
    bool DeleteSubKey(const BXChar* name);
    // Every sub-key with everything under it; the values stay.
    bool DeleteAllSubKeys();
    // Collected first, so the caller may change the key while walking them.
    std::vector<BXString> ValueNames() const;
    std::vector<BXString> SubKeyNames() const;
    const BXString& Name() const { return m_name; }

private:
    CToolsKey(IBXRegistryKey* key, BXString name) : m_key(key), m_name(std::move(name)) {}

    BXComPtr<IBXRegistryKey> m_key;
    BXString m_name;
};
