// Stand-in of the product's finishing program: records every invocation and
// carries out "/RegDLL <path>" and "/UnRegDLL <path>" (the path unquoted,
// blanks allowed) in process, exiting 0 on success and 1 on failure.
// "/FinishInstall" carries out the recorded "Installer\Finalize" actions
// (moves, then deletions, then registrations), journals each and removes the
// values it finished. "/RegFileAssociations" applies the stored file type
// choice through the registrar. "/RegDLL Shell Extensions" (the shell
// integration) and every other request only record and exit 0.
#include "BXRegKey.h"
#include "BXRunProgram.h"
#include "BXWindows.h"
#include "ProductJournal.h"
#include "RegFileAssociations.h"

#include <cwchar>
#include <vector>

namespace {

// The text after option when the command line begins with it (any case).
bool TakeOption(const BXString& commandLine, const BXChar* option, BXString& rest)
{
    const BXString prefix(option);
    if (commandLine.GetLength() < prefix.GetLength() ||
        ::_wcsnicmp(commandLine.W(), prefix.W(), size_t(prefix.GetLength())) != 0)
        return false;
    rest = commandLine.Mid(prefix.GetLength());
    rest.Trim();
    if (rest.GetLength() >= 2 && rest.GetAt(0) == u'"' && rest.GetAt(rest.GetLength() - 1) == u'"')
        rest = rest.Mid(1, rest.GetLength() - 2);
    return true;
}

constexpr const BXChar* kFinalizeKey = u"Software\\Brenix\\Cantora 23\\Installer\\Finalize";

bool StartsWith(const BXString& text, const BXChar* prefix)
{
    const BXString start(prefix);
    return text.GetLength() >= start.GetLength() && text.Left(start.GetLength()) == start;
}

// One recorded action; true when it was carried out.
bool CarryOut(const BXString& name, const BXString& entry)
{
    const int32_t bar = entry.Find(u'|');
    if (bar <= 0)
        return false;
    const BXString first = entry.Left(bar);
    const BXString second = entry.Mid(bar + 1);
    if (StartsWith(name, u"Install File"))
        return ::MoveFileExW(first.W(), second.W(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != FALSE;
    if (StartsWith(name, u"Delete File")) {
        ::SetFileAttributesW(first.W(), FILE_ATTRIBUTE_NORMAL);
        return ::DeleteFileW(first.W()) != FALSE || ::GetLastError() == ERROR_FILE_NOT_FOUND;
    }
    if (StartsWith(name, u"Register File"))
        return RegisterInProcess(first);
    return false;
}

int FinishInstall()
{
    BXRegKey key;
    if (!key.Open(HKEY_CURRENT_USER, kFinalizeKey, KEY_READ | KEY_WRITE))
        return 0;
    const std::vector<BXString> names = key.ValueNames();
    bool allDone = true;
    // Files first, so that a registration finds its file in place.
    for (const BXChar* kind : {u"Install File", u"Delete File", u"Register File"}) {
        for (const BXString& name : names) {
            BXString entry;
            if (!StartsWith(name, kind) || !key.ReadString(name.GetString(), entry))
                continue;
            const bool done = CarryOut(name, entry);
            AppendToProductJournal(u"PackageInstaller.exe action",
                                   BXString::Formatted(u"%s: %s: %s", name, entry, done ? u"done" : u"failed"));
            if (done)
                key.DeleteValue(name.GetString());
            allDone = allDone && done;
        }
    }
    return allDone ? 0 : 1;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR rawCommandLine, int)
{
    BXString commandLine(BXFromWide(rawCommandLine));
    AppendToProductJournal(u"PackageInstaller.exe", commandLine);
    commandLine.Trim();
    BXString path;
    if (TakeOption(commandLine, u"/RegDLL ", path) && path.CompareNoCase(u"Shell Extensions") == 0)
        return 0;
    if (TakeOption(commandLine, u"/RegDLL ", path))
        return !path.IsEmpty() && RegisterInProcess(path) ? 0 : 1;
    if (TakeOption(commandLine, u"/UnRegDLL ", path))
        return !path.IsEmpty() && UnregisterInProcess(path) ? 0 : 1;
    if (TakeOption(commandLine, u"/FinishInstall", path))
        return FinishInstall();
    if (TakeOption(commandLine, u"/RegFileAssociations", path))
        return RegFileAssociations(instance);
    return 0;
}
