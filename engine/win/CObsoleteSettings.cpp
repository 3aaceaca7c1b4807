/*
 * Cleans the current user's product settings of data left by earlier versions. Reset runs fixed
 * steps in order. First, two sub-keys are merged into their new homes and removed. Next, listed
 * plug-in sub-keys and any interface sub-key whose name starts with the UPnP server name are
 * deleted. Last, listed values are removed from the library, properties and plug-in keys. A move
 * creates its target only when its source exists.
 */
#include "CObsoleteSettings.h"

#include "BXLog.h"
#include "CProductKeys.h"
#include "CRegistryTreeCopy.h"
#include "CToolsKey.h"

namespace {

// The online play-history plug-in's key is named after its service's address (product data).
constexpr const BXChar* kPlayHistoryPlugin = u"www.listenlog.example";

const BXChar* const kObsoleteProperties[] = {
    u"Install - Start Version",
    u"Install - Create Start Menu",
    u"EPG - Grabber Executable",
    u"STBChannel - Grabber Executable",
    u"Rename From Info - Base Path",
    u"Rename From Info - Use Filename Rule",
    u"Rename From Info - Use Directory Rule",
    u"Rename From Info - Use Find & Replace",
    u"Rename From Info - Smart Multi-Artist Handling",
    u"Rename From Info - Find",
    u"Rename From Info - Replace",
};

// Values and sub-keys of source go into target (created); then source goes.
void MoveSubKey(const BXChar* source, const BXChar* target)
{
    // A missing source ends the move before the target is opened with create, so no empty target
    // appears.
    CToolsKey from = CToolsKey::OpenProduct(source, false);
    if (!from.IsOpen())
        return;
    CToolsKey to = CToolsKey::OpenProduct(target, true);
    if (!to.IsOpen())
        return;
    // The product key as the settings service names it, for the walk below it.
    BXString product(u"Software\\Brenix\\");
    product.Append(GetProductName(3));
    // Values already in the target are kept alongside the copied ones, as the tests show for an
    // existing key.
    CRegistryTreeCopy copy({}, {});
    copy.CopyContents(from, to, IBXSettings::kCurrentUser, product + u"\\" + source, IBXSettings::kCurrentUser,
                      product + u"\\" + target, nullptr);
    BXLog(BXLogId::SettingsKeyMoved, source, target);
    // The source is deleted only after the copy, through the product's root key.
    CToolsKey::OpenProduct(u"", false).DeleteSubKey(source);
}

void DeleteSubKeys(const BXChar* parent, std::initializer_list<const BXChar*> names)
{
    CToolsKey key = CToolsKey::OpenProduct(parent, false);
    if (!key.IsOpen())
        return;
    // Each child is opened first, so only existing sub-keys are deleted.
    for (const BXChar* name : names)
        if (CToolsKey::OpenProduct((BXString(parent) + u"\\" + name).GetString(), false).IsOpen())
            key.DeleteSubKey(name);
}

void DeleteValues(const BXChar* keyName, std::initializer_list<const BXChar*> names)
{
    CToolsKey key = CToolsKey::OpenProduct(keyName, false);
    for (const BXChar* name : names)
        key.DeleteValue(name);
}

} // namespace

void CObsoleteSettings::Reset()
{
    MoveSubKey(u"PluginsRemoteControl", u"Plugins\\RemoteControl");
    MoveSubKey(u"Handheld", u"Portable Devices\\Conversion");

    DeleteSubKeys(u"Plugins", {u"Lounge ViewNews", u"Lounge ViewWeather"});
    DeleteSubKeys(u"Plugins\\Interface", {u"UPnP Server", u"Library Server", kPlayHistoryPlugin});
    CToolsKey interfaces = CToolsKey::OpenProduct(u"Plugins\\Interface", false);
    // 11 is the length of the compared name, so lowercase or numbered variants with the same start
    // are deleted too.
    for (const BXString& name : interfaces.SubKeyNames())
        if (name.Left(11).CompareNoCase(u"UPnP Server") == 0)
            interfaces.DeleteSubKey(name.GetString());

    CToolsKey librarySpecific = CToolsKey::OpenProduct(u"Library Specific", false);
    // Only the Stack Updated value goes; each library's key stays, even when left empty.
    for (const BXString& name : librarySpecific.SubKeyNames()) {
        BXString path(u"Library Specific\\");
        path.Append(name);
        CToolsKey::OpenProduct(path.GetString(), false).DeleteValue(u"Stack Updated");
    }

    CToolsKey properties = CToolsKey::OpenProduct(u"Properties", false);
    for (const BXChar* name : kObsoleteProperties)
        properties.DeleteValue(name);
    DeleteValues(u"Plugins", {u"Brenix Main Encoders"});
    DeleteValues(u"Plugins\\System", {u"Brenix Main DSPs", u"Brenix Main Encoders", u"Brenix Main Outputs",
                                      u"Brenix Main Remote Controls"});
}
