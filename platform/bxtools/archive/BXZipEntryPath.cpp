/*
 * Turns a zip entry name into a relative Windows path, or refuses or skips it. Resolve splits the
 * name on either slash, drops empty and "." parts, refuses ".." and any part Windows could
 * misread, then joins the rest with backslashes or keeps only the last part.
 */
#include "BXZipEntryPath.h"

#include <string_view>
#include <vector>

namespace {

bool IsSeparator(BXChar c)
{
    return c == u'/' || c == u'\\';
}

// Windows opens these as devices in any folder, with or without an extension.
bool IsDeviceName(std::u16string_view part)
{
    // Only the text before the first dot, minus trailing spaces, is compared, so "nul.txt" and
    // "CON " count as devices.
    const size_t dot = part.find(u'.');
    std::u16string_view stem = part.substr(0, dot);
    while (!stem.empty() && stem.back() == u' ')
        stem.remove_suffix(1);
    std::u16string upper;
    for (BXChar c : stem)
        upper += (c >= u'a' && c <= u'z') ? BXChar(c - 32) : c;
    static const char16_t* const kNames[] = {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
    for (const char16_t* device : kNames)
        if (upper == device)
            return true;
    // COM or LPT followed by a single digit or superscript one, two or three.
    if (upper.size() == 4 && (upper.starts_with(u"COM") || upper.starts_with(u"LPT")))
        return (upper[3] >= u'0' && upper[3] <= u'9') || upper[3] == u'\u00B9' || upper[3] == u'\u00B2' ||
               upper[3] == u'\u00B3';
    return false;
}

// Callers pass only non-empty parts, which the check on the last character relies on.
bool IsSafePart(std::u16string_view part)
{
    for (BXChar c : part) {
        if (c < 0x20 || c == 0x7F)
            return false;
        // ':' names a drive or a stream; the rest cannot be in a Windows name.
        if (c == u':' || c == u'<' || c == u'>' || c == u'"' || c == u'|' || c == u'?' || c == u'*')
            return false;
    }
    // Windows drops trailing dots and spaces, so "..." or ".. " could become "..".
    if (part.back() == u'.' || part.back() == u' ')
        return false;
    return !IsDeviceName(part);
}

} // namespace

BXZipEntryPath::Result BXZipEntryPath::Resolve(const BXString& name, bool keepFolders, BXString* relative)
{
    const std::u16string_view text = name.View();
    if (text.empty() || IsSeparator(text.front()))
        return Result::Refused;
    const bool isFolder = IsSeparator(text.back());

    std::vector<std::u16string_view> parts;
    size_t start = 0;
    // Using <= also takes the part after a trailing separator, which is empty there; "a//./b/"
    // yields parts a and b.
    while (start <= text.size()) {
        size_t end = start;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        std::u16string_view part = text.substr(start, end - start);
        if (part == u"..")
            return Result::Refused;
        if (!part.empty() && part != u".") {
            if (!IsSafePart(part))
                return Result::Refused;
            parts.push_back(part);
        }
        start = end + 1;
    }
    // A folder such as "./" has no parts left and is skipped rather than refused.
    if (isFolder && (!keepFolders || parts.empty()))
        return Result::Skipped;
    // A file keeps its last part as its name, so it must be a real one.
    const size_t lastPart = text.find_last_of(u"/\\");
    // A name like "a/." keeps part a but ends in ".", so as a file it is refused.
    if (!isFolder && (parts.empty() || text.substr(lastPart == std::u16string_view::npos ? 0 : lastPart + 1) == u"."))
        return Result::Refused;

    BXString path;
    if (keepFolders) {
        for (size_t i = 0; i < parts.size(); ++i) {
            if (i != 0)
                path += u'\\';
            path.Append(parts[i].data(), int32_t(parts[i].size()));
        }
    } else {
        // Without folders "dir/sub/file.txt" becomes "file.txt"; parts is non-empty here because
        // an empty file was refused above.
        path.Append(parts.back().data(), int32_t(parts.back().size()));
    }
    *relative = path;
    return isFolder ? Result::Folder : Result::File;
}
