// Registers the product with the shell: runs the registry script, and (when
// asked) the whole registration pass at release, then tells the shell that
// associations changed. Token values are read from the tools component's
// product information at construction. Owned and used by one thread; nothing
// here reports errors: a key that does not open is skipped and logged.
#pragma once

#include "BXRegKey.h"
#include "CFileTypeDatabase.h"
#include "BXStringArray.h"
#include "CRegistryScriptLine.h"

#include <cstdint>
#include <functional>
#include <optional>

// What the registrar takes from the machine besides the registry; tests give their own.
struct CRegistrarMachine {
    BXString programFolder;   // ends with a backslash
    BXString systemFolder;    // ends with a backslash
    BXString installerFolder; // folder of the running executable, ends with a backslash
    // Full path of a resource or art file of the kind (BXResourceKind), or empty.
    std::function<BXString(const BXString& name, int32_t kind)> findResource;
    std::function<void()> notifyAssociationsChanged;
    CFileTypeDatabase* database = nullptr; // null: the process-wide one

    static CRegistrarMachine FromSystem();
};

class CFileAssociationRegistrar {
public:
    CFileAssociationRegistrar();
    explicit CFileAssociationRegistrar(CRegistrarMachine machine);
    // Releasing: the registration pass when the run-pass flag is set, then
    // the shell notification when the notify flag is set.
    ~CFileAssociationRegistrar();
    CFileAssociationRegistrar(const CFileAssociationRegistrar&) = delete;
    CFileAssociationRegistrar& operator=(const CFileAssociationRegistrar&) = delete;

    void SetRunPass(bool runPass) { m_runPass = runPass; }
    void SetNotify(bool notify) { m_notify = notify; }
    bool GetRunPass() const { return m_runPass; }
    bool GetNotify() const { return m_notify; }

    const BXString& GetProgIdStem() const { return m_progIdStem; }
    const BXString& GetLauncherPath() const { return m_launcherPath; }
    const BXString& GetLauncherName() const { return m_launcherName; }
    const BXString& GetExecutablePath() const { return m_executablePath; }
    const BXString& GetMimeHandOffExtension() const { return m_mimeHandOffExtension; }

    void RunRegistryScript(const BXStringArray& script);
    void RegistrationPass();

    // Per-type registration. A value is ours when its text up to the last "." is the
    // ProgID stem; other programs' values are kept in backup values beside them.
    bool IsOurs(const BXString& value) const;
    BXString BackupValueName(const BXString& name) const;
    // data null: delete the value (after saving another program's text).
    void SetValueWithBackup(BXRegKey& key, const BXString& name, const BXString* data, bool backupAllowed);
    void RestoreValueFromBackup(BXRegKey& key, const BXString& name, bool deleteWhenNoBackup);
    // Keeps the current text in the backup value unless one is there.
    void SaveBackupIfMissing(BXRegKey& key, const BXString& name);
    void PurgeBackupValues(BXRegKey& key);
    bool RegisterFileType(const BXString& extension, bool doRegister, const BXString& progId);
    bool RegisterMimeType(const BXString& mimeType, bool doRegister, const BXString& extension);
    // request absent: query only.
    bool RegisterDiscHandler(const BXString& discType, std::optional<bool> request, bool& isOurs);
    bool IsTypeAssociated(const BXString& type);
    // "cdaudiodisc", "dvdvideodisc" or "bluraydisc": a disc handler, not a file extension.
    static bool IsDiscType(const BXString& type);
    BXString DefaultProgId(const BXString& extension) const;

    // Product-level registrations: the hand-off type, the MIME list and the protocol list.
    // Unregistering gives other programs' values back (for removing the product).
    void RegisterProductTypes(bool doRegister);
    void RegisterUrlProtocol(const BXString& protocol, bool doRegister, const BXString& launcherSwitch);
    // The default-programs entry, on Windows Vista and later.
    void RegisterDefaultProgramsEntry();

private:
    CRegistryScriptTokens Tokens() const;
    CFileTypeDatabase& Database() const;
    void RestoreDiscCommand(BXRegKey& key, const BXString& backup);
    // A MIME type's "Extension" value naming an extension the product holds.
    bool IsOurExtensionValue(const BXString& value);
    void RunValueLine(HKEY root, const BXChar* rootName, const CRegistryScriptLine& line, bool view64);

    bool m_runPass = false;
    bool m_notify = false;
    BXString m_progIdStem;
    BXString m_launcherPath;
    BXString m_launcherName;
    BXString m_executablePath;
    BXString m_mimeHandOffExtension;
    BXString m_productName; // name form 2
    CRegistrarMachine m_machine;
};
