/*
 * Implements the placement rules as functions of their arguments only. File names are tested by
 * extension or exact name, and the copy is decided by mode and version. A 64-bit target is found
 * by folder prefix. The code also formats pending entries and the finishing command, and resolves
 * items inside the destination.
 */
#include "CPlacementRules.h"

const BXChar* const kCoreLibraryNames[kCoreLibraryCount] = {
    u"BXCore.dll",   u"BXImage.dll",     u"BXReader.dll",     u"BXDisc.dll",
    u"BXPlayer.dll", u"BXWMFactory.dll", u"BXTelevision.dll",
};

namespace {

// Tests only the file name, so an extension on a folder does not count; a result of 0 from
// EndsWith is taken as a match, and the tests show it ignores case.
bool NameEndsWithAny(const BXString& path, std::initializer_list<const BXChar*> extensions)
{
    const BXString name = FileNameOf(path);
    for (const BXChar* extension : extensions)
        if (name.EndsWith(extension, false) == 0)
            return true;
    return false;
}

} // namespace

BXString FileNameOf(const BXString& path)
{
    const int32_t slash = path.ReverseFindOneOf(-1, u"\\/");
    return slash < 0 ? path : path.Mid(slash + 1);
}

bool HasVersionedExtension(const BXString& path)
{
    return NameEndsWithAny(path, {u".dll", u".exe", u".ocx", u".ax"});
}

bool HasRegistrableExtension(const BXString& path)
{
    return NameEndsWithAny(path, {u".dll", u".ocx", u".ax"});
}

bool ShouldCopyFile(int32_t mode, const BXString& source, bool versionFunctionsAvailable, bool targetExists,
                    uint64_t sourceVersion, uint64_t targetVersion)
{
    // Checks run in order. Other modes and missing targets copy at once, and so do unversioned
    // names or missing version functions. Otherwise only a strictly newer source copies, so
    // versions 5 and 5 keep the target.
    if (mode != kCopyCheckVersion || !targetExists)
        return true;
    if (!HasVersionedExtension(source) || !versionFunctionsAvailable)
        return true;
    return sourceVersion > targetVersion;
}

bool IsSixtyFourBitTarget(const BXString& target, const BXString& destination)
{
    // The prefix ends with a backslash and the target must be longer, so destination\x64data\a.dll
    // and the x64 folder itself do not match; an empty destination skips the prefix test.
    BXString folder = destination;
    folder.AppendPath(u"x64");
    folder.Append(u'\\');
    if (!destination.IsEmpty() && target.GetLength() > folder.GetLength() &&
        target.Left(folder.GetLength()).CompareNoCase(folder) == 0)
        return true;
    // The leading backslash makes the driver name match only as a whole file name.
    return target.EndsWith(u"\\BrenixASIODriver64.dll", false) == 0;
}

bool IsCoreLibrary(const BXString& path)
{
    const BXString name = FileNameOf(path);
    for (const BXChar* core : kCoreLibraryNames)
        if (name.CompareNoCase(core) == 0)
            return true;
    return false;
}

BXString FormatPendingEntry(const BXString& first, const BXString& second)
{
    return BXString::Formatted(u"%s|%s", first, second);
}

bool IsDeleteEntry(const BXString& entry)
{
    return entry.Find(kDeleteFileMark) >= 0;
}

std::vector<FinalizeValue> MakeFinalizeValues(const BXStringArray& pendingFiles, const BXStringArray& pendingRegister)
{
    std::vector<FinalizeValue> values;
    int32_t installs = 0;
    int32_t deletes = 0;
    for (int32_t i = 0; i < pendingFiles.GetCount(); ++i) {
        const BXString& entry = pendingFiles[i];
        // Moves and deletions keep separate counters in list order, so entries move, delete, move
        // give Install File (0), Delete File (0), Install File (1).
        const BXString name = IsDeleteEntry(entry) ? BXString::Formatted(u"Delete File (%d)", deletes++)
                                                   : BXString::Formatted(u"Install File (%d)", installs++);
        values.push_back({name, entry});
    }
    for (int32_t i = 0; i < pendingRegister.GetCount(); ++i)
        values.push_back({BXString::Formatted(u"Register File (%d)", i), pendingRegister[i]});
    return values;
}

bool IsRestartRequired(bool restartRequiredFlag, const BXStringArray& pendingFiles)
{
    if (restartRequiredFlag)
        return true;
    for (int32_t i = 0; i < pendingFiles.GetCount(); ++i) {
        BXString entry = pendingFiles[i];
        entry.MakeLower();
        // The entry is lower-cased first, so the shell-extension test ignores case. A bar at index
        // 0 does not count. Any entry naming shellext.dll is passed over, deletions included.
        if (entry.Find(u'|') > 0 && entry.Find(u"shellext.dll") < 0)
            return true;
    }
    return false;
}

BXString MakeFinishCommand(const BXString& destination)
{
    // The program name is appended directly, so destination must end with a backslash.
    return BXString::Formatted(u"\"%sPackageInstaller.exe\" \"/FinishInstall\"", destination);
}

std::vector<uint8_t> MakeRunRequestBytes(const BXString& programPath)
{
    BXString text(u"BXFI0001\r\n");
    text.Append(programPath);
    // The FF FE byte-order mark comes first, then each UTF-16 unit, low byte first; no line end
    // follows the path.
    std::vector<uint8_t> bytes{0xFF, 0xFE};
    for (BXChar c : text.View()) {
        bytes.push_back(uint8_t(c & 0xFF));
        bytes.push_back(uint8_t(c >> 8));
    }
    return bytes;
}

bool ResolveInsideDestination(const BXString& destination, const BXString& item, BXString& path)
{
    if (item.IsEmpty() || destination.IsEmpty())
        return false;
    const BXChar first = item[0];
    // A leading separator rejects rooted and UNC paths; any colon rejects drive paths, absolute or
    // drive-relative.
    if (first == u'\\' || first == u'/' || item.Find(u':') >= 0)
        return false;
    BXString rest = item;
    rest.ReplaceChar(u'/', u'\\');
    BXStringArray parts;
    parts.Split(rest, u"\\");
    for (int32_t i = 0; i < parts.GetCount(); ++i) {
        BXString part = parts[i];
        // Parts are trimmed before the test, so " .. " is rejected too, while a name such as
        // a..b.dll passes.
        part.Trim();
        if (part == u"..")
            return false;
    }
    BXString resolved = destination;
    resolved.AppendPath(rest);
    path = resolved;
    return true;
}
