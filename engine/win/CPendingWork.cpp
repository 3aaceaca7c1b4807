/*
 * Collects files and registrations that must wait for a restart and records them for completion.
 * The two lists live in function-local statics shared by all callers. WritePendingActions turns
 * them into Finalize values under the installer key and a RunOnce command for the current user,
 * and IsRestartRequired consults the file list. WriteRunRequest works on its own, writing the
 * program path to Finish.txt in the package folder.
 */
#include "CPendingWork.h"

#include "BXLog.h"
#include "BXHandle.h"
#include "BXRegKey.h"
#include "CInstallOptions.h"
#include "CPlacementRules.h"
#include "CToolsKey.h"

constexpr const BXChar* kRunOnceKey = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

BXStringArray& PendingFileList()
{
    // A function-local static, created on first use and kept for the rest of the process.
    static BXStringArray list;
    return list;
}

BXStringArray& PendingRegisterList()
{
    static BXStringArray list;
    return list;
}

void WritePendingActions(const BXString& destination)
{
    const BXStringArray& files = PendingFileList();
    const BXStringArray& registrations = PendingRegisterList();
    // With both lists empty nothing is written, not even the RunOnce command.
    if (files.IsEmpty() && registrations.IsEmpty())
        return;
    CToolsKey finalize = CToolsKey::OpenProduct(u"Installer\\Finalize", true);
    for (const FinalizeValue& value : MakeFinalizeValues(files, registrations))
        finalize.WriteString(value.name.GetString(), value.data);

    const BXString command = MakeFinishCommand(destination);
    BXRegKey runOnce;
    const BXString keyName = BXString::Formatted(u"HKEY_CURRENT_USER\\%s", kRunOnceKey);
    if (!runOnce.Create(HKEY_CURRENT_USER, kRunOnceKey, KEY_READ | KEY_WRITE)) {
        BXLog(BXLogId::RegistryKeyFailed, keyName, int32_t(runOnce.Status()));
    } else {
        // The size in bytes counts the terminator, at two bytes per UTF-16 unit.
        if (runOnce.WriteValue(u"Install Wizard Completion", REG_SZ, command.GetString(),
                               DWORD(command.GetLength() + 1) * 2))
            BXLog(BXLogId::RegistryValueWritten, keyName, u"Install Wizard Completion", command);
        else
            BXLog(BXLogId::RegistryValueFailed, keyName, u"Install Wizard Completion", int32_t(runOnce.Status()));
    }
    BXLog(BXLogId::PendingActionsWritten, files.GetCount(), registrations.GetCount());
}

bool IsRestartRequired()
{
    return IsRestartRequired(GetInstallOptions().RestartRequired, PendingFileList());
}

bool WriteRunRequest(const BXString& packageFolder, const BXString& programPath)
{
    BXString path = packageFolder;
    path.AppendPath(u"Finish.txt");
    const std::vector<uint8_t> bytes = MakeRunRequestBytes(programPath);
    BXHandle file(::CreateFileW(path.W(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    bool ok = file.IsValid() && ::WriteFile(file.Get(), bytes.data(), DWORD(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    // The error code is taken right after the failure, before logging can change it.
    const int32_t error = ok ? 0 : int32_t(::GetLastError());
    BXLog(BXLogId::RunRequestWritten, path, programPath, int32_t(ok), error);
    return ok;
}
