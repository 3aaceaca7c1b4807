/*
 * Builds the ordered list of case-insensitive text replacements applied when migrating from the
 * previous version, and applies them one pair at a time; the folder helpers use the same
 * case-insensitive replace.
 */
#include "CMigrationText.h"

namespace {

// Trims every trailing backslash, then adds one, so folders compare equal whether written with
// none, one or several.
BXString WithOneBackslash(const BXString& folder)
{
    BXString text = folder;
    text.TrimTrailingBackslashes();
    text.Append(u'\\');
    return text;
}

// Scans left to right. On a case-insensitive match it copies the unmatched span since copied,
// appends to, and jumps past the match, so matches never overlap and inserted text is never
// rescanned. An empty from returns the text at once, which also keeps the loop from stalling on
// zero-length matches.
BXString ReplaceNoCase(const BXString& text, const BXString& from, const BXString& to)
{
    const int32_t length = from.GetLength();
    if (length == 0 || text.GetLength() < length)
        return text;
    BXString result;
    int32_t copied = 0;
    int32_t index = 0;
    while (index + length <= text.GetLength()) {
        if (text.Mid(index, length).CompareNoCase(from) == 0) {
            result.Append(text.GetString() + copied, index - copied);
            result.Append(to);
            index += length;
            copied = index;
        } else {
            ++index;
        }
    }
    // No match: the original text is returned as is.
    if (copied == 0)
        return text;
    result.Append(text.GetString() + copied, text.GetLength() - copied);
    return result;
}

} // namespace

void BuildMigrationReplacements(const BXString& previousInstallFolder, const BXString& destination,
                                BXStringArray& replaceFrom, BXStringArray& replaceTo)
{
    if (!previousInstallFolder.IsEmpty()) {
        const BXString previous = WithOneBackslash(previousInstallFolder);
        const BXString current = WithOneBackslash(destination);
        if (previous.CompareNoCase(current) != 0) {
            replaceFrom.Add(previous);
            replaceTo.Add(current);
        }
    }
    replaceFrom.Add(BXString(kPreviousProductName));
    replaceTo.Add(BXString(kCurrentProductName));
}

BXString ApplyReplacements(const BXString& text, const BXStringArray& replaceFrom, const BXStringArray& replaceTo)
{
    BXString result = text;
    const int count = replaceFrom.GetCount() < replaceTo.GetCount() ? replaceFrom.GetCount() : replaceTo.GetCount();
    for (int i = 0; i < count; ++i)
        result = ReplaceNoCase(result, replaceFrom[i], replaceTo[i]);
    return result;
}

BXString PreviousApplicationDataFolder(const BXString& applicationDataFolder)
{
    return ReplaceNoCase(applicationDataFolder, BXString(kCurrentProductName), BXString(kPreviousProductName));
}

BXString ExpandLibraryPath(const BXString& libraryPath, const BXString& applicationDataFolder)
{
    return ReplaceNoCase(libraryPath, BXString(u"[App Data Path]"), applicationDataFolder);
}
