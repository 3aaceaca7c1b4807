// The per-type registration of CFileAssociationRegistrar: extensions, MIME
// types and disc handlers pointed at the product and given back, with other
// programs' values kept in backups beside them.
#include "CFileAssociationRegistrar.h"

#include "BXLog.h"

#include <vector>

namespace {

// Every key in this file is both read and changed.
constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;
// This is the per-user Explorer override path. The trailing backslash lets the extension be
// appended directly: ".mp3" gives ...\FileExts\.mp3.
constexpr const BXChar* kFileExts = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

bool IsText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ;
}

// A string value with its type; false when missing or not text.
bool ReadText(const BXRegKey& key, const BXString& name, BXString& text, DWORD& type)
{
    // The raw read supplies the value's type, so a REG_DWORD or binary value under the name counts
    // as missing rather than being read as text.
    std::vector<uint8_t> data;
    if (!key.ReadValue(name.GetString(), type, data) || !IsText(type))
        return false;
    return key.ReadString(name.GetString(), text);
}

// Writes with the type that was read, so an expandable value restored from a backup stays
// expandable.
bool WriteText(BXRegKey& key, const BXString& name, const BXString& text, DWORD type)
{
    return type == REG_EXPAND_SZ ? key.WriteExpandString(name.GetString(), text)
                                 : key.WriteString(name.GetString(), text);
}

// For log lines only: "HKEY_CLASSES_ROOT" and ".mp3" give HKEY_CLASSES_ROOT\.mp3.
BXString KeyLabel(const BXChar* root, const BXString& path)
{
    BXString label(root);
    label.AppendMany(u"\\", path);
    return label;
}

} // namespace

CFileTypeDatabase& CFileAssociationRegistrar::Database() const
{
    // Uses the injected database when there is one, as the tests do; otherwise it uses the shared
    // instance.
    return m_machine.database != nullptr ? *m_machine.database : CFileTypeDatabase::Get();
}

// A value is ours when everything before its last dot equals the stem, ignoring case. With stem
// "A.1", "a.1.File" is ours and "A.0.File" is not. "A.1" alone is not ours either, because its
// last dot leaves only "A". A value with no dot never is.
bool CFileAssociationRegistrar::IsOurs(const BXString& value) const
{
    const int32_t dot = value.ReverseFind(u'.');
    return dot >= 0 && value.Left(dot).CompareNoCase(m_progIdStem) == 0;
}

// Joins the stem, the name (or Default for the unnamed value) and BAK with dots, then removes
// every space, including any in the stem. So "Content Type" gives stem.ContentType.BAK, which
// starts with the stem that PurgeBackupValues matches.
BXString CFileAssociationRegistrar::BackupValueName(const BXString& name) const
{
    BXString backup = m_progIdStem;
    backup.AppendMany(u".", name.IsEmpty() ? BXString(u"Default") : name, u".BAK");
    backup.Remove(u' ');
    return backup;
}

// Writes one value as REG_SZ, or deletes it when data is null. When backupAllowed is set, the
// value found there is saved first. Callers pass false when the current value is already ours, so
// our own value never becomes a backup.
void CFileAssociationRegistrar::SetValueWithBackup(BXRegKey& key, const BXString& name, const BXString* data,
                                                   bool backupAllowed)
{
    if (!key.IsOpen())
        return;
    BXString current;
    DWORD type = 0;
    if (backupAllowed && ReadText(key, name, current, type)) {
        // Only an identical REG_SZ value returns early, skipping both the backup and the write. An
        // equal REG_EXPAND_SZ value is backed up and rewritten as REG_SZ.
        if (data != nullptr && type == REG_SZ && current == *data) {
            BXLog(BXLogId::AssocValueUnchanged, u"", name, current);
            return;
        }
        const BXString backup = BackupValueName(name);
        BXString existing;
        DWORD backupType = 0;
        // A backup that is already present is kept, so registering twice never replaces the other
        // program's saved value with ours.
        if (ReadText(key, backup, existing, backupType)) {
            BXLog(BXLogId::AssocBackupKept, u"", backup);
        } else {
            // Kept with its type: an expandable path must come back expandable.
            const bool saved = WriteText(key, backup, current, type);
            BXLog(BXLogId::AssocBackupSaved, u"", name, backup, saved ? u"saved" : u"failed");
        }
    }
    if (data != nullptr) {
        const bool written = key.WriteString(name.GetString(), *data);
        BXLog(BXLogId::AssocValueSet, u"", name, *data, written ? u"written" : u"failed");
    } else if (key.HasValue(name.GetString())) {
        key.DeleteValue(name.GetString());
        BXLog(BXLogId::AssocValueRemoved, u"", name, u"none wanted", int32_t(key.Status()));
    }
}

// Unlike SetValueWithBackup, this saves even a value equal to what is about to be written, as long
// as the value is text and no backup exists yet.
void CFileAssociationRegistrar::SaveBackupIfMissing(BXRegKey& key, const BXString& name)
{
    BXString current;
    DWORD type = 0;
    BXString existing;
    DWORD backupType = 0;
    const BXString backup = BackupValueName(name);
    if (key.IsOpen() && ReadText(key, name, current, type) && !ReadText(key, backup, existing, backupType)) {
        const bool saved = WriteText(key, backup, current, type);
        BXLog(BXLogId::AssocBackupSaved, u"", name, backup, saved ? u"saved" : u"failed");
    }
}

// Restores the backup with its saved type. When there is no backup, deleteWhenNoBackup decides
// whether the current value is deleted or left.
void CFileAssociationRegistrar::RestoreValueFromBackup(BXRegKey& key, const BXString& name, bool deleteWhenNoBackup)
{
    if (!key.IsOpen())
        return;
    const BXString backup = BackupValueName(name);
    BXString saved;
    DWORD type = 0;
    if (ReadText(key, backup, saved, type)) {
        const bool restored = WriteText(key, name, saved, type);
        BXLog(BXLogId::AssocValueRestored, u"", name, backup, restored ? u"restored" : u"failed");
        // The backup is deleted only after a successful restore, so a failed write keeps it.
        if (restored)
            key.DeleteValue(backup.GetString());
    } else if (deleteWhenNoBackup && key.HasValue(name.GetString())) {
        key.DeleteValue(name.GetString());
        BXLog(BXLogId::AssocValueRemoved, u"", name, u"no backup", int32_t(key.Status()));
    }
}

// Deletes every value whose name starts with the stem, ignoring case, not only names ending in
// BAK. With stem "A.1" it removes "a.1.Default.BAK" and "A.1FileAssoc.BAK" but keeps "A.0.X".
void CFileAssociationRegistrar::PurgeBackupValues(BXRegKey& key)
{
    if (!key.IsOpen())
        return;
    // Names first: deleting while walking by index would skip every other value.
    for (const BXString& name : key.ValueNames()) {
        // An empty stem would make every name match, which is why the emptiness check is here.
        if (name.Left(m_progIdStem.GetLength()).CompareNoCase(m_progIdStem) == 0 && !m_progIdStem.IsEmpty()) {
            key.DeleteValue(name.GetString());
            BXLog(BXLogId::AssocBackupPurged, u"", name, int32_t(key.Status()));
        }
    }
}

// Earlier branches win, so a hand-off extension that also appeared in an earlier list would not
// get the Mime suffix.
BXString CFileAssociationRegistrar::DefaultProgId(const BXString& extension) const
{
    BXString progId = m_progIdStem;
    const auto is = [&](const BXChar* candidate) { return extension.CompareNoCase(candidate) == 0; };
    if (is(u".mpl"))
        progId += u".Playlist";
    else if (is(u".wsz"))
        progId += u".Pack";
    else if (is(u".feed") || is(u".itpc") || is(u".opml") || is(u".pcast") || is(u".podcast") || is(u".rss") ||
             is(u".xml"))
        progId += u".Subscribe";
    else if (extension.CompareNoCase(m_mimeHandOffExtension) == 0)
        progId += u".Mime";
    else
        progId += u".File";
    return progId;
}

// Points the extension's class key and per-user Progid at progIdIn, or at DefaultProgId when
// progIdIn is empty; with doRegister false it gives them back. Returns false only for an empty
// extension or a .dat registration. A key that fails to open is logged, and the call still returns
// true.
bool CFileAssociationRegistrar::RegisterFileType(const BXString& extensionIn, bool doRegister, const BXString& progIdIn)
{
    if (extensionIn.IsEmpty())
        return false;
    BXString extension = extensionIn;
    if (extension.GetAt(0) != u'.')
        extension.Insert(0, u'.');
    // MIME types are handled first, in both directions and even for .dat. So on a first
    // registration the class key does not yet hold our ProgID when RegisterMimeType checks whose
    // value it finds.
    const BXStringArray mimeTypes = Database().MimeTypesFor(extension, false);
    for (int i = 0; i < mimeTypes.GetCount(); ++i)
        RegisterMimeType(mimeTypes[i], doRegister, extension);
    // The refusal applies only when registering, and ignores case; unregistering .dat still gives
    // back what is ours.
    if (doRegister && extension.CompareNoCase(u".dat") == 0) {
        BXLog(BXLogId::AssocTypeRegistered, u"refused", extension, u"never associated");
        return false;
    }
    const BXString progId = progIdIn.IsEmpty() ? DefaultProgId(extension) : progIdIn;
    const BXString empty;

    BXRegKey classKey;
    if (classKey.Create(HKEY_CLASSES_ROOT, extension.GetString(), kAccess)) {
        BXString current;
        classKey.ReadString(u"", current);
        // Whether the key is ours is judged from the default value alone. When it is ours, none of
        // the three values is backed up, so an earlier backup of another program's values remains
        // the one that gets restored.
        const bool ours = IsOurs(current);
        if (doRegister) {
            // PerceivedType and Content Type are set to empty text rather than deleted, and their
            // found values are backed up like the default.
            SetValueWithBackup(classKey, BXString(), &progId, !ours);
            SetValueWithBackup(classKey, u"PerceivedType", &empty, !ours);
            SetValueWithBackup(classKey, u"Content Type", &empty, !ours);
        } else {
            if (ours) {
                RestoreValueFromBackup(classKey, BXString(), true);
                RestoreValueFromBackup(classKey, u"PerceivedType", true);
                RestoreValueFromBackup(classKey, u"Content Type", true);
            } else {
                BXLog(BXLogId::AssocNotOurs, KeyLabel(u"HKEY_CLASSES_ROOT", extension), current);
            }
            // Runs in both branches, so our backups are dropped even when another program now owns
            // the extension.
            PurgeBackupValues(classKey);
        }
    } else {
        BXLog(BXLogId::AssocKeyNotOpened, KeyLabel(u"HKEY_CLASSES_ROOT", extension), int32_t(classKey.Status()));
    }

    BXRegKey userKey;
    const BXString userPath = BXString(kFileExts) + extension;
    // The key is opened, never created, so a user without an Explorer override for this extension
    // does not get one.
    if (userKey.Open(HKEY_CURRENT_USER, userPath.GetString(), kAccess)) {
        BXString current;
        userKey.ReadString(u"Progid", current);
        const bool ours = IsOurs(current);
        if (doRegister) {
            SetValueWithBackup(userKey, u"Progid", &progId, !ours);
        } else {
            if (ours)
                RestoreValueFromBackup(userKey, u"Progid", true);
            PurgeBackupValues(userKey);
        }
    }
    // Only registering sets the run pass; both directions set the notify flag.
    if (doRegister)
        m_runPass = true;
    m_notify = true;
    BXLog(BXLogId::AssocTypeRegistered, doRegister ? u"registered" : u"unregistered", extension, progId);
    return true;
}

bool CFileAssociationRegistrar::IsOurExtensionValue(const BXString& value)
{
    // Only a plain extension names a key of its own below the classes root.
    if (value.GetLength() < 2 || value.GetAt(0) != u'.' || value.Find(u'\\') >= 0)
        return false;
    // ".mp3" is checked through IsTypeAssociated, while "%X%\.x" or a lone "." returns false
    // without opening any key.
    return IsTypeAssociated(value);
}

bool CFileAssociationRegistrar::RegisterMimeType(const BXString& mimeType, bool doRegister, const BXString& extensionIn)
{
    // Returns false for an empty type or one without a slash. When extensionIn is empty, the
    // hand-off extension is used, lowercased like any other extension, so ".MP3" is stored as
    // ".mp3".
    if (mimeType.IsEmpty() || mimeType.Find(u'/') < 0)
        return false;
    BXString extension = extensionIn.IsEmpty() ? m_mimeHandOffExtension : extensionIn;
    extension.MakeLower();
    const BXString path = BXString(u"Mime\\Database\\Content Type\\") + mimeType;
    BXRegKey key;
    // A key that cannot be created is logged and still counts as handled.
    if (!key.Create(HKEY_CLASSES_ROOT, path.GetString(), kAccess)) {
        BXLog(BXLogId::AssocKeyNotOpened, KeyLabel(u"HKEY_CLASSES_ROOT", path), int32_t(key.Status()));
        return true;
    }
    BXString current;
    key.ReadString(u"Extension", current);
    // The hand-off extension is the product's alone: never another program's value to keep.
    const bool handOffValue = current.CompareNoCase(m_mimeHandOffExtension) == 0;
    const bool forHandOff = extension.CompareNoCase(m_mimeHandOffExtension) == 0;
    if (doRegister) {
        // Ours: the hand-off, or an extension of ours (written by its own registration, which
        // runs before the extension's key is taken). Anything else is kept, even when it
        // already names the extension: the hand-off may replace it later.
        const bool oursValue = handOffValue || IsOurExtensionValue(current);
        // This covers a foreign REG_SZ value equal to the extension being written, which
        // SetValueWithBackup would treat as unchanged and never save. Example: after the hand-off,
        // then .mp3, then the hand-off again, the value ".mp3" is found; .mp3's class key is ours
        // by then, so the value is not saved.
        if (!oursValue && !current.IsEmpty())
            SaveBackupIfMissing(key, u"Extension");
        SetValueWithBackup(key, u"Extension", &extension, !oursValue);
        // Any text CLSID value is backed up and then deleted.
        SetValueWithBackup(key, u"CLSID", nullptr, true);
    } else if (current.CompareNoCase(extension) == 0) {
        // A value equal to a media extension may have been another program's before we came; ours
        // to delete only when it is the hand-off extension.
        RestoreValueFromBackup(key, u"Extension", forHandOff);
        // A CLSID present now was written after registration deleted ours. So the backup returns
        // only into an empty slot, and a missing backup deletes nothing.
        if (!key.HasValue(u"CLSID"))
            RestoreValueFromBackup(key, u"CLSID", false);
        PurgeBackupValues(key);
    } else if (handOffValue) {
        // The product's hand-off registration holds the type and its backups; they go with it.
        BXLog(BXLogId::AssocMimeHandOffKept, KeyLabel(u"HKEY_CLASSES_ROOT", path), current);
    } else {
        // A program that took the type over since keeps it; our backups are stale.
        BXLog(BXLogId::AssocNotOurs, KeyLabel(u"HKEY_CLASSES_ROOT", path), current);
        if (!key.HasValue(u"CLSID"))
            RestoreValueFromBackup(key, u"CLSID", false);
        PurgeBackupValues(key);
    }
    BXLog(BXLogId::AssocTypeRegistered, doRegister ? u"registered" : u"unregistered", mimeType, extension);
    return true;
}

// With request empty, it only reports through isOurs whether the command contains the launcher
// path; true writes our command and false gives it back. Returns false, with isOurs false, when
// there is no launcher path or the disc type is unknown.
bool CFileAssociationRegistrar::RegisterDiscHandler(const BXString& discType, std::optional<bool> request, bool& isOurs)
{
    isOurs = false;
    if (m_launcherPath.IsEmpty())
        return false;
    const BXChar* keyName = nullptr;
    const BXChar* launcherSwitch = nullptr;
    // These are exact, case-sensitive matches, unlike IsDiscType.
    if (discType.View() == u"dvdvideodisc") {
        keyName = u"DVD";
        launcherSwitch = u"/DVDVideo";
    } else if (discType.View() == u"bluraydisc") {
        keyName = u"Bluray";
        launcherSwitch = u"/Bluray";
    } else if (discType.View() == u"cdaudiodisc") {
        keyName = u"AudioCD";
        launcherSwitch = u"/AudioCD";
    } else {
        return false;
    }
    BXString path(keyName);
    path += u"\\shell\\play\\command";
    BXRegKey key;
    if (!key.Create(HKEY_CLASSES_ROOT, path.GetString(), kAccess)) {
        BXLog(BXLogId::AssocKeyNotOpened, KeyLabel(u"HKEY_CLASSES_ROOT", path), int32_t(key.Status()));
        return true;
    }
    BXString current;
    DWORD type = 0;
    const bool hasValue = ReadText(key, BXString(), current, type);
    // With no value, current is empty and the search for the non-empty launcher path fails, so a
    // clean key is never ours.
    isOurs = current.Find(m_launcherPath) >= 0;
    // A query returns before any write and before m_notify is set.
    if (!request)
        return true;
    // There is no dot after the stem: "A.1" gives "A.1FileAssoc.BAK". The name still starts with
    // the stem, so purging removes it.
    const BXString backup = m_progIdStem + u"FileAssoc.BAK";
    if (*request) {
        // The backup is rewritten each time a foreign command is found, replacing any earlier one,
        // and it keeps the found type.
        if (!isOurs && hasValue) {
            const bool saved = WriteText(key, backup, current, type);
            BXLog(BXLogId::AssocBackupSaved, KeyLabel(u"HKEY_CLASSES_ROOT", path), u"", backup,
                  saved ? u"saved" : u"failed");
        }
        BXString command(u"\"");
        // For DVD this gives "<launcher>" /DVDVideo "%L", written as REG_SZ.
        command.AppendMany(m_launcherPath, u"\" ", launcherSwitch, u" \"%L\"");
        const bool written = key.WriteString(u"", command);
        BXLog(BXLogId::AssocValueSet, KeyLabel(u"HKEY_CLASSES_ROOT", path), u"", command,
              written ? u"written" : u"failed");
        m_runPass = true;
    } else if (isOurs) {
        // Give back only our own command: the saved one, or none.
        RestoreDiscCommand(key, backup);
    } else {
        BXLog(BXLogId::AssocNotOurs, KeyLabel(u"HKEY_CLASSES_ROOT", path), current);
    }
    m_notify = true;
    return true;
}

void CFileAssociationRegistrar::RestoreDiscCommand(BXRegKey& key, const BXString& backup)
{
    BXString saved;
    DWORD type = 0;
    if (ReadText(key, backup, saved, type)) {
        const bool restored = WriteText(key, BXString(), saved, type);
        BXLog(BXLogId::AssocValueRestored, u"", u"", backup, restored ? u"restored" : u"failed");
        if (restored)
            key.DeleteValue(backup.GetString());
    } else {
        // With no backup, the default value is deleted, so the command goes away instead of being
        // left empty.
        key.DeleteValue(u"");
        BXLog(BXLogId::AssocValueRemoved, u"", u"", u"no backup", int32_t(key.Status()));
    }
}

bool CFileAssociationRegistrar::IsDiscType(const BXString& type)
{
    // Ignores case, while RegisterDiscHandler needs the exact lower-case names: "CDAudioDisc"
    // passes here, but the handler query then reports it as not ours.
    return type.CompareNoCase(u"cdaudiodisc") == 0 || type.CompareNoCase(u"dvdvideodisc") == 0 ||
           type.CompareNoCase(u"bluraydisc") == 0;
}

// Only reads. Disc types go through a RegisterDiscHandler query. An extension is ours when either
// the class key's default value or the per-user Progid is ours, and neither key is created.
bool CFileAssociationRegistrar::IsTypeAssociated(const BXString& type)
{
    if (IsDiscType(type)) {
        bool ours = false;
        RegisterDiscHandler(type, std::nullopt, ours);
        return ours;
    }
    BXString extension = type;
    if (extension.GetAt(0) != u'.')
        extension.Insert(0, u'.');
    BXRegKey classKey;
    BXString current;
    if (classKey.Open(HKEY_CLASSES_ROOT, extension.GetString(), KEY_READ) && classKey.ReadString(u"", current) &&
        IsOurs(current))
        return true;
    BXRegKey userKey;
    const BXString userPath = BXString(kFileExts) + extension;
    // Cleared so that the class key's value cannot be judged again if the per-user read fails.
    current.Empty();
    return userKey.Open(HKEY_CURRENT_USER, userPath.GetString(), KEY_READ) && userKey.ReadString(u"Progid", current) &&
           IsOurs(current);
}
