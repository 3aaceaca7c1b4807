/*
 * Holds one reference to the settings service's "Installer" key for the object's lifetime and
 * releases it in the destructor. Each read starts from a local set to its default, so a read that
 * fails leaves that default in place.
 */
#include "CInstallerSettings.h"

#include "IBXTools.h"

CInstallerSettings::CInstallerSettings(bool create)
{
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings))
        m_key = settings->OpenProductKey(u"Installer", create);
}

CInstallerSettings::~CInstallerSettings()
{
    if (m_key != nullptr)
        m_key->Release();
}

int32_t CInstallerSettings::ReadInt(const BXChar* name, int32_t defaultValue) const
{
    int32_t value = defaultValue;
    if (m_key != nullptr)
        m_key->ReadInt(name, &value);
    return value;
}

BXString CInstallerSettings::ReadString(const BXChar* name) const
{
    BXString value;
    if (m_key != nullptr) {
        // The wrapper lets the key's ReadString write into value; if nothing is written, the
        // default-constructed string is returned.
        BXDllStringRef out(value);
        m_key->ReadString(name, &out);
    }
    return value;
}

bool CInstallerSettings::WriteInt(const BXChar* name, int32_t value)
{
    return m_key != nullptr && m_key->WriteInt(name, value);
}
