/*
 * Turns a typed destination into a normalized full path and applies CheckDestination's refusals in
 * a fixed order, the first that applies winning. MakeFullDestination does the text work with help
 * from the forbidden-character test. WithOneTrailingBackslash shapes the folder and drive texts,
 * and the prefix tests go through StartsEqualNoCase. The machine is reached only through the two
 * callbacks in CDestinationFacts, and the caller's text is overwritten only when every check
 * passes.
 */
#include "CDestinationRules.h"

#include "BXPathComponents.h"
#include "BXPathText.h"
#include "BXStringGlobals.h"

namespace {

bool IsDriveLetter(BXChar c)
{
    // ASCII letters only; any other character before the colon makes the text not a full path.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool HasForbiddenCharacter(const BXString& name)
{
    for (int32_t i = 0; i < name.GetLength(); ++i) {
        const BXChar c = name[i];
        // Backslashes never reach here because names are already split on them, so a colon
        // anywhere after the root is refused.
        if (c < 32 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' || c == u'*')
            return true;
    }
    return false;
}

// First n units of a equal those of b, ignoring case; stops early at the end of a.
bool StartsEqualNoCase(const BXString& a, const BXString& b, int32_t n)
{
    return BXStringGlobals::Get().CompareNoCaseN(a.GetString(), b.GetString(), n) == 0;
}

} // namespace

BXString WithOneTrailingBackslash(const BXString& folder)
{
    BXString result = folder;
    int32_t end = result.GetLength();
    while (end > 0 && result[end - 1] == u'\\')
        --end;
    if (end == result.GetLength() && end > 0)
        return result + u"\\";
    if (end < result.GetLength())
        result = result.Left(end + 1);
    return result;
}

bool MakeFullDestination(const BXString& typed, BXString& folder)
{
    BXString text = typed;
    text.Trim();
    text.ReplaceChar(u'/', u'\\');
    BXString root;
    int32_t rest = 0;
    if (text.GetLength() >= 2 && IsDriveLetter(text[0]) && text[1] == u':') {
        if (text.GetLength() > 2 && text[2] != u'\\')
            return false; // "C:Apps" is relative to the drive's current folder
        root = text.Left(2) + u"\\";
        rest = 3;
    } else if (text.GetLength() > 2 && text[0] == u'\\' && text[1] == u'\\' && text[2] != u'\\' && text[2] != u'?' &&
               text[2] != u'.') {
        // UNC: the server and the share form the root.
        const int32_t serverEnd = text.Find(u'\\', 2);
        // \\server with no separator after it is refused, and so is an empty share, where the
        // server is followed by two backslashes.
        if (serverEnd < 0)
            return false;
        int32_t shareEnd = text.Find(u'\\', serverEnd + 1);
        if (shareEnd < 0)
            shareEnd = text.GetLength();
        if (shareEnd == serverEnd + 1)
            return false;
        root = text.Left(shareEnd) + u"\\";
        rest = shareEnd + 1;
    } else {
        // Relative texts, a single leading backslash and the \\? and \\. prefixes all end here.
        return false;
    }

    BXStringArray names;
    while (rest < text.GetLength()) {
        int32_t end = text.Find(u'\\', rest);
        if (end < 0)
            end = text.GetLength();
        BXString name = text.Mid(rest, end - rest);
        rest = end + 1;
        // The file system drops trailing blanks and dots of a name.
        int32_t keep = name.GetLength();
        while (keep > 0 && (name[keep - 1] == u' ' || name[keep - 1] == u'.'))
            --keep;
        if (name == u"..") {
            if (names.GetCount() > 0)
                names.RemoveAt(names.GetCount() - 1);
            continue;
        }
        name = name.Left(keep);
        if (name.IsEmpty())
            continue;
        if (HasForbiddenCharacter(name))
            return false;
        names.Add(name);
    }
    // Each kept name gets one backslash, so the result has exactly one trailing backslash and no
    // doubled separators.
    BXString result = root;
    for (int32_t i = 0; i < names.GetCount(); ++i)
        result += names[i] + u"\\";
    folder = result;
    return true;
}

CDestinationProblem CheckDestination(BXString& destination, const CDestinationFacts& facts)
{
    BXString trimmed = destination;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return CDestinationProblem::Empty;
    BXString full;
    if (!MakeFullDestination(trimmed, full))
        return CDestinationProblem::NotFullPath;

    const BXPathParts parts = SplitPath(full);
    BXString folder = parts.m_folder;
    while (!folder.IsEmpty() && folder[0] == u'\\')
        folder.DeleteLeft(1);
    if (WithOneTrailingBackslash(folder).IsEmpty())
        return CDestinationProblem::DriveRoot;
    const BXString drive = WithOneTrailingBackslash(parts.m_drive);

    const BXString& windows = facts.windowsFolder;
    if (windows.IsEmpty() || StartsEqualNoCase(full, windows, windows.GetLength()))
        return CDestinationProblem::WindowsFolder;
    for (int32_t i = 0; i < facts.otherVersionFolders.GetCount(); ++i) {
        // The stored folder must start with the destination, so the folder itself and any ancestor
        // of it are refused, while its subfolders pass.
        if (StartsEqualNoCase(facts.otherVersionFolders[i], full, full.GetLength()))
            return CDestinationProblem::OtherVersion;
    }
    // The folder is created before the space check, so a LowSpace refusal leaves it created. A
    // missing creator refuses.
    if (!facts.createFolder || !facts.createFolder(full))
        return CDestinationProblem::CannotCreate;
    uint64_t freeBytes = 0;
    // Free space counts in whole MiB rounded down: 20 MiB less one byte is 19 and refused, and
    // exactly 20 MiB passes. An unknown answer or a missing query accepts.
    if (!drive.IsEmpty() && facts.freeSpace && facts.freeSpace(drive, freeBytes) && (freeBytes >> 20) < kMinimumFreeMiB)
        return CDestinationProblem::LowSpace;
    destination = full;
    return CDestinationProblem::None;
}
