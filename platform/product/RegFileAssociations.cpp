/*
 * Applies a stored file type choice to the product's supported types and carries out the finishing
 * program's registration request. ApplyFileTypeChoice normalises both the chosen names and the
 * database's types. It then visits each supported type once, registering it when chosen and
 * unregistering it otherwise. RegFileAssociations fixes the program path, loads the tools
 * component, reads the choice from the product's Properties key and applies it, then switches on
 * the registrar's pass and shell notification.
 */
#include "RegFileAssociations.h"

#include "BXLog.h"
#include "BXProcessPaths.h"
#include "BXRegKey.h"
#include "BXStringArray.h"
#include "CComponentLoader.h"
#include "CFileAssociationRegistrar.h"
#include "CFileTypeDatabase.h"
#include "IBXTools.h"

namespace {

// Trims, drops every leading dot and lowers the case: " .MP3" gives "mp3".
BXString Normalised(BXString type)
{
    type.Trim();
    while (type.GetAt(0) == u'.')
        type = type.Mid(1);
    type.MakeLower();
    return type;
}

// Empty when the settings service is unavailable or yields no name; RegFileAssociations then reads
// no choice.
BXString ProductSettingsKey()
{
    BXString name;
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings)) {
        BXDllStringRef out(name);
        settings->GetProductName(3, &out);
    }
    return name.IsEmpty() ? BXString() : BXString(u"Software\\Brenix\\") + name + u"\\Properties";
}

} // namespace

int32_t ApplyFileTypeChoice(CFileAssociationRegistrar& registrar, CFileTypeDatabase& database, const BXString& choice)
{
    BXStringArray chosen;
    chosen.Split(choice, u";", true);
    for (int i = 0; i < chosen.GetCount(); ++i)
        chosen[i] = Normalised(chosen[i]);

    BXStringArray types = database.SupportedExtensions();
    for (int i = 0; i < types.GetCount(); ++i)
        types[i] = Normalised(types[i]);
    // Duplicates go after normalising, so "MP3" and ".mp3" from the database are handled once.
    types.RemoveDuplicates();

    int32_t registered = 0;
    for (int i = 0; i < types.GetCount(); ++i) {
        const BXString& type = types[i];
        if (type.IsEmpty())
            continue;
        const bool on = chosen.Find(type.GetString(), false) >= 0;
        bool processed = false;
        // Disc types go to the disc handler, all others to file type registration; ours is not
        // used further.
        if (CFileAssociationRegistrar::IsDiscType(type)) {
            bool ours = false;
            processed = registrar.RegisterDiscHandler(type, on, ours);
        } else {
            processed = registrar.RegisterFileType(type, on, BXString());
        }
        BXLog(BXLogId::ProductChoiceApplied, type, on ? u"chosen: register" : u"not chosen: unregister",
              processed ? u"processed" : u"refused");
        // Only chosen types the registrar processed count: " .MP3 ; Wav ;" gives 2.
        if (on && processed)
            ++registered;
    }
    // Chosen names the product does not support are reported, never registered.
    for (int i = 0; i < chosen.GetCount(); ++i) {
        if (!chosen[i].IsEmpty() && types.Find(chosen[i].GetString(), false) < 0)
            BXLog(BXLogId::ProductChoiceApplied, chosen[i], u"chosen", u"not a supported type, ignored");
    }
    return registered;
}

int RegFileAssociations(void* instance)
{
    // The finishing program lies in the installed program folder; with no
    // installation record naming it, its own folder is the product's.
    BXProcessPaths& paths = GetProcessPaths();
    // Filled only when no program path is set; if the executable path has no file name to strip,
    // it stays empty.
    if (paths.GetProgramPath().IsEmpty()) {
        BXString folder = paths.GetExecutablePath();
        if (folder.StripFileName())
            paths.SetProgramPath(folder, true, false);
    }
    // The DLL search path is restricted before the components load.
    CComponentLoader::RestrictDllSearchPath();
    BXString error;
    if (!CComponentLoader::LoadComponents(instance, error)) {
        BXLog(BXLogId::ProductToolsMissing, paths.GetLibraryPath(), error);
        return 1;
    }
    {
        // The registrar ends with this block, and so runs its pass, before UnloadComponents below.
        const BXString keyPath = ProductSettingsKey();
        BXRegKey properties;
        BXString choice;
        // stored is false when the key path is empty, the key or value is missing, or the value is
        // NONE in any case; the pass still runs then.
        const bool stored = !keyPath.IsEmpty() && properties.Open(HKEY_CURRENT_USER, keyPath.GetString(), KEY_READ) &&
                            properties.ReadString(kSelectedMediaTypesValue, choice) &&
                            choice.CompareNoCase(u"NONE") != 0;
        BXLog(BXLogId::ProductChoiceRead, keyPath, stored ? choice : BXString(u"none stored, types left as they are"));
        CFileAssociationRegistrar registrar;
        if (stored)
            ApplyFileTypeChoice(registrar, CFileTypeDatabase::Get(), choice);
        // Released here: the pass runs and the shell hears of the change.
        registrar.SetRunPass(true);
        registrar.SetNotify(true);
    }
    CComponentLoader::UnloadComponents();
    return 0;
}
