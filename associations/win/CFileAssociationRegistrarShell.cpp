// The product-level registrations of CFileAssociationRegistrar that follow
// the registry script: the hand-off type, MIME types, URL protocols and the
// default-programs entry.
#include "CFileAssociationRegistrar.h"

#include "BXLog.h"
#include "BXResourceFiles.h"
#include "IBXTools.h"
#include "OsInfo.h"

namespace {

constexpr REGSAM kAccess = KEY_READ | KEY_WRITE;

// Empty when no settings service is installed.
BXString SettingsText(void (IBXSettings::*getter)(int32_t, BXDllString*), int32_t which)
{
    BXString text;
    if (IBXSettings* settings = BXGetToolsService(&IBXToolsDLL::GetSettings)) {
        BXDllStringRef out(text);
        (settings->*getter)(which, &out);
    }
    return text;
}

// Splits a ';'-separated list and drops empty pieces: "a;;b;" gives {"a", "b"}, and an empty list
// gives none.
BXStringArray Items(const BXString& list)
{
    BXStringArray items;
    BXStringArray pieces;
    pieces.Split(list, u";", true);
    for (int i = 0; i < pieces.GetCount(); ++i)
        if (!pieces[i].IsEmpty())
            items.Add(pieces[i]);
    return items;
}

bool ReadSz(const BXRegKey& key, const BXChar* name, BXString& text)
{
    DWORD type = 0;
    std::vector<uint8_t> data;
    // The type is checked first, so a value of another type, such as a DWORD named "URL Protocol",
    // counts as absent.
    return key.ReadValue(name, type, data) && type == REG_SZ && key.ReadString(name, text);
}

// A protocol name that names one key below the classes root, nothing else.
bool IsPlainKeyName(const BXString& name)
{
    // "myapp" passes; "" and "a\b" and "a/b" do not.
    return !name.IsEmpty() && name.Find(u'\\') < 0 && name.Find(u'/') < 0;
}

} // namespace

void CFileAssociationRegistrar::RegisterProductTypes(bool doRegister)
{
    // The hand-off type is registered with an empty ProgID; MIME types and protocols come from
    // ';'-separated product items, and each protocol is launched with the "/Protocol" switch.
    RegisterFileType(m_mimeHandOffExtension, doRegister, BXString());
    const BXStringArray mimeTypes = Items(SettingsText(&IBXSettings::GetProductItem, IBXSettings::kMimeTypes));
    for (int i = 0; i < mimeTypes.GetCount(); ++i)
        RegisterMimeType(mimeTypes[i], doRegister, BXString());
    const BXStringArray protocols = Items(SettingsText(&IBXSettings::GetProductItem, IBXSettings::kProtocols));
    for (int i = 0; i < protocols.GetCount(); ++i)
        RegisterUrlProtocol(protocols[i], doRegister, u"/Protocol");
}

void CFileAssociationRegistrar::RegisterUrlProtocol(const BXString& protocolIn, bool doRegister,
                                                    const BXString& launcherSwitch)
{
    BXString protocol = protocolIn;
    const int32_t scheme = protocol.Find(u"://");
    if (scheme >= 0)
        protocol = protocol.Left(scheme);
    // An empty name would open the classes root itself, a "\\" a key below another.
    if (!IsPlainKeyName(protocol)) {
        BXLog(BXLogId::AssocProtocolDecision, protocolIn, doRegister ? u"register" : u"unregister",
              u"not a protocol name, skipped");
        return;
    }
    BXString description(u"URL: ");
    description.AppendMany(protocol, u" Protocol");
    const BXString empty;
    BXString command(u"\"");
    // With a launcher this gives "\"<launcher path>\" /Protocol \"%L\""; without one the
    // executable path takes its place.
    command.AppendMany(m_launcherPath.IsEmpty() ? m_executablePath : m_launcherPath, u"\" ", launcherSwitch,
                       u" \"%L\"");
    const BXString commandPath = protocol + u"\\shell\\open\\command\\";

    BXRegKey protocolKey;
    BXRegKey commandKey;
    // Unregistering only opens the keys, so it never creates a protocol that is absent; a key that
    // fails to open makes the reads below fail, and the protocol then does not count as ours.
    if (doRegister) {
        protocolKey.Create(HKEY_CLASSES_ROOT, protocol.GetString(), kAccess);
        commandKey.Create(HKEY_CLASSES_ROOT, commandPath.GetString(), kAccess);
    } else {
        protocolKey.Open(HKEY_CLASSES_ROOT, protocol.GetString(), kAccess);
        commandKey.Open(HKEY_CLASSES_ROOT, commandPath.GetString(), kAccess);
    }
    BXString currentDescription;
    BXString currentMarker;
    BXString currentCommand;
    // Ours only when all three match, case-insensitively: an empty REG_SZ "URL Protocol", our
    // description as the default value, and our command.
    const bool ours = ReadSz(protocolKey, u"URL Protocol", currentMarker) && currentMarker.CompareNoCase(empty) == 0 &&
                      protocolKey.ReadString(u"", currentDescription) &&
                      currentDescription.CompareNoCase(description) == 0 &&
                      commandKey.ReadString(u"", currentCommand) && currentCommand.CompareNoCase(command) == 0;
    const BXChar* action = doRegister ? u"register" : u"unregister";
    if (doRegister) {
        if (ours) {
            BXLog(BXLogId::AssocProtocolDecision, protocol, action, u"already ours, nothing written");
            return;
        }
        BXLog(BXLogId::AssocProtocolDecision, protocol, action, u"writing, other values backed up");
        // The protocol is another program's: a value equal to ours is still its own and must come back.
        SaveBackupIfMissing(protocolKey, u"URL Protocol");
        SetValueWithBackup(protocolKey, BXString(), &description, true);
        SetValueWithBackup(protocolKey, u"URL Protocol", &empty, true);
        SetValueWithBackup(commandKey, BXString(), &command, true);
        return;
    }
    // A protocol that another program has partly changed is left alone.
    if (!ours) {
        BXLog(BXLogId::AssocProtocolDecision, protocol, action, u"not ours, left");
        return;
    }
    BXLog(BXLogId::AssocProtocolDecision, protocol, action, u"restoring");
    // With deleteWhenNoBackup set, values that had no backup are deleted, so values that only the
    // product wrote disappear.
    RestoreValueFromBackup(protocolKey, BXString(), true);
    RestoreValueFromBackup(protocolKey, u"URL Protocol", true);
    RestoreValueFromBackup(commandKey, BXString(), true);
    BXString text;
    // A command that reads back after the restore is another program's, so the keys stay.
    if (commandKey.ReadString(u"", text))
        return;
    // The command key is closed before the tree holding it is deleted.
    commandKey.Close();
    const bool shellGone = protocolKey.DeleteSubKeyTree(u"shell");
    BXLog(BXLogId::AssocProtocolKeyDeleted, commandPath, shellGone ? 0 : int32_t(protocolKey.Status()));
    // The protocol key itself goes only when neither a default value nor a REG_SZ "URL Protocol"
    // remains.
    if (!protocolKey.ReadString(u"", text) && !ReadSz(protocolKey, u"URL Protocol", text)) {
        protocolKey.Close();
        const bool gone = BXRegDeleteTree(HKEY_CLASSES_ROOT, protocol.GetString());
        BXLog(BXLogId::AssocProtocolKeyDeleted, protocol, gone ? 0 : 1);
    }
}

void CFileAssociationRegistrar::RegisterDefaultProgramsEntry()
{
    const int32_t os = GetOsVersionCode();
    // Outside 1008 to 1999 nothing is written, including the registered-applications value below.
    if (os < 1008 || os > 1999)
        return;
    // Name form 5; with the test tools this gives the key Software\Clients\Media\Cantora Media.
    const BXString client = SettingsText(&IBXSettings::GetProductName, 5);
    // Without a name the entry would land on "Software\Clients\Media" itself.
    if (!IsPlainKeyName(client)) {
        BXLog(BXLogId::AssocDefaultPrograms, client, u"no usable client name, skipped");
        return;
    }
    const BXString clientPath = BXString(u"Software\\Clients\\Media\\") + client;
    const BXString capabilitiesPath = clientPath + u"\\Capabilities";
    BXRegKey clientKey;
    if (clientKey.Create(HKEY_LOCAL_MACHINE, clientPath.GetString(), kAccess)) {
        clientKey.WriteString(u"", client);
        // One key object is reused: each Create reopens it on a new path, and a failed Create
        // skips only its own write.
        BXRegKey key;
        if (key.Create(HKEY_LOCAL_MACHINE, (clientPath + u"\\shell\\open\\command").GetString(), kAccess))
            key.WriteString(u"", m_executablePath);
        if (key.Create(HKEY_LOCAL_MACHINE, (clientPath + u"\\DefaultIcon").GetString(), kAccess))
            key.WriteString(u"",
                            m_machine.findResource ? m_machine.findResource(u"Application.ico", kArtAny) : BXString());
        if (key.Create(HKEY_LOCAL_MACHINE, capabilitiesPath.GetString(), kAccess)) {
            key.WriteString(u"ApplicationName", client);
            key.WriteString(u"ApplicationDescription", client);
            // The old extension list is deleted before it is rebuilt below, so extensions the
            // database no longer supports do not remain.
            key.DeleteSubKeyTree(u"FileAssociations");
        }
        if (key.Create(HKEY_LOCAL_MACHINE, (capabilitiesPath + u"\\FileAssociations").GetString(), kAccess)) {
            const BXStringArray extensions = Database().SupportedExtensions();
            for (int i = 0; i < extensions.GetCount(); ++i) {
                // The list holds file extensions only; disc types have their handlers.
                if (IsDiscType(extensions[i]))
                    continue;
                // "mp3" becomes ".mp3" and maps to DefaultProgId(".mp3").
                const BXString extension = BXString(u".") + extensions[i];
                key.WriteString(extension.GetString(), DefaultProgId(extension));
            }
        }
        // The URL and MIME capability keys are created empty.
        key.Create(HKEY_LOCAL_MACHINE, (capabilitiesPath + u"\\URLAssociations").GetString(), kAccess);
        key.Create(HKEY_LOCAL_MACHINE, (capabilitiesPath + u"\\MimeAssociations").GetString(), kAccess);
        BXLog(BXLogId::AssocDefaultPrograms, client, u"entry written");
    } else {
        BXLog(BXLogId::AssocKeyNotOpened, clientPath, int32_t(clientKey.Status()));
    }
    BXRegKey registered;
    // Written whether or not the client key opened: a value named after the client whose data is
    // the capabilities path under HKEY_LOCAL_MACHINE.
    if (registered.Create(HKEY_LOCAL_MACHINE, u"Software\\RegisteredApplications", kAccess))
        registered.WriteString(client.GetString(), capabilitiesPath);
}
