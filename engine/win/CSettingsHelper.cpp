#include "CSettingsHelper.h"

#include "BXKnownFolders.h"
#include "BXRegKey.h"
#include "BXRunProgram.h"
#include "BXTraceScope.h"
#include "CProductKeys.h"
#include "CSettingsTable.h"

namespace {

constexpr const BXChar* kShellExtensionsPath = u"Shell Extensions";

bool HandlerKeyOpens(REGSAM access)
{
    BXRegKey key;
    return key.Open(HKEY_CLASSES_ROOT, ShellIntegrationHandlerKey().GetString(), access);
}

} // namespace

BXString ShellIntegrationHandlerKey()
{
    BXString path(u"*\\shellex\\ContextMenuHandlers\\");
    path.Append(GetProductName(2));
    return path;
}

CSettingsHelper::CSettingsHelper() : m_properties(CToolsKey::OpenProduct(u"Properties", true)) {}

BXString CSettingsHelper::PropertyName(int32_t entry)
{
    const CSettingsEntry* found = GetSettingsEntry(entry);
    return found != nullptr ? BXString(found->property) : BXString();
}

BXString CSettingsHelper::ProductKey(int32_t entry)
{
    const CSettingsEntry* found = GetSettingsEntry(entry);
    return found != nullptr && found->manifestKey != nullptr ? BXString(found->manifestKey) : BXString();
}

BXString CSettingsHelper::ManifestText(int32_t entry, const BXString& defaultValue)
{
    const BXString key = ProductKey(entry);
    if (key.IsEmpty())
        return defaultValue;
    return GetProductKeyText((BXString(u"/*/DefaultSettings/") + key).GetString(), defaultValue.GetString());
}

int32_t CSettingsHelper::ManifestNumber(int32_t entry, int32_t defaultValue)
{
    const BXString key = ProductKey(entry);
    if (key.IsEmpty())
        return defaultValue;
    return GetProductKeyInt((BXString(u"/*/DefaultSettings/") + key).GetString(), defaultValue);
}

int32_t CSettingsHelper::DefaultNumber(int32_t entry)
{
    const CSettingsEntry* found = GetSettingsEntry(entry);
    int32_t builtIn = found != nullptr ? found->numberDefault : 0;
    if (entry == kSettingShellIntegration)
        builtIn = HandlerKeyOpens(KEY_READ | KEY_WRITE) ? 1 : 0;
    return ManifestNumber(entry, builtIn);
}

BXString CSettingsHelper::DefaultText(int32_t entry)
{
    const CSettingsEntry* found = GetSettingsEntry(entry);
    BXString builtIn = found != nullptr && found->textDefault != nullptr ? BXString(found->textDefault) : BXString();
    if (entry == kSettingMusicLocation)
        builtIn = GetMusicFolder();
    return ManifestText(entry, builtIn);
}

BXString CSettingsHelper::GetText(int32_t entry)
{
    const BXString name = PropertyName(entry);
    BXString value;
    if (!name.IsEmpty() && m_properties.ReadString(name.GetString(), value))
        return value;
    return DefaultText(entry);
}

int32_t CSettingsHelper::GetNumber(int32_t entry)
{
    const BXString name = PropertyName(entry);
    int32_t value = 0;
    if (!name.IsEmpty() && m_properties.ReadInt(name.GetString(), value))
        return value;
    return DefaultNumber(entry);
}

void CSettingsHelper::SetNumber(int32_t entry, int32_t value)
{
    const BXString name = PropertyName(entry);
    if (name.IsEmpty())
        return;
    if (entry == kSettingShellIntegration) {
        BXTraceScope trace(u"CSettingsHelper::Set");
        trace.Trace(u"SETTINGS_ENABLESHELLINTEGRATION (%i)", value);
        const bool present = HandlerKeyOpens(KEY_READ);
        trace.Trace(u"bShellIntegration == %i", int32_t(present));
        if (present != (value != 0))
            trace.Trace(u"RunPackageInstaller == %i", int32_t(RunShellIntegration(value != 0)));
    }
    m_properties.WriteInt(name.GetString(), value);
}

void CSettingsHelper::SetText(int32_t entry, const BXString& value)
{
    const BXString name = PropertyName(entry);
    if (!name.IsEmpty())
        m_properties.WriteString(name.GetString(), value);
}

bool CSettingsHelper::RunShellIntegration(bool doRegister)
{
    return RegisterThroughFinishingProgram(BXString(kShellExtensionsPath), doRegister);
}
