/*
 * Resolves redirection targets, derives a file name from an address, and tests whether a path lies
 * inside a folder, all from text alone with BXString searches. ResolveRedirect cuts base down to
 * scheme and authority with SchemeAndHost, joins the location, and collapses "." and ".." with
 * RemoveDotSegments, leaving query and fragment as they are. SafeFileNameFromAddress keeps the
 * last path segment and drops forbidden characters, and it falls back when nothing usable or a
 * device name remains. IsInsideFolder splits both paths with Segments and compares them segment by
 * segment, ignoring case.
 */
#include "BXDownloadNames.h"

#include <vector>

namespace {

BXString SchemeAndHost(const BXString& address)
{
    const int32_t scheme = address.Find(u"://");
    if (scheme < 0) {
        return BXString();
    }
    const int32_t pathStart = address.FindOneOf(u"/?#", scheme + 3);
    return pathStart < 0 ? address : address.Left(pathStart);
}

bool IsDeviceName(const BXString& name)
{
    // Only the part before the first dot counts, with trailing spaces removed, so "CON.txt" and
    // "con .log" are both device names.
    BXString stem = name.LeftOfFirst(u".");
    stem.TrimRight(u" ");
    for (const BXChar* device : {u"CON", u"PRN", u"AUX", u"NUL", u"CLOCK$"}) {
        if (stem.CompareNoCase(device) == 0) {
            return true;
        }
    }
    // COM or LPT followed by exactly one digit, such as "com1" or "LPT9". "COM10" has five
    // characters and is not matched.
    if (stem.GetLength() == 4 && (stem.Left(3).CompareNoCase(u"COM") == 0 || stem.Left(3).CompareNoCase(u"LPT") == 0) &&
        stem[3] >= u'0' && stem[3] <= u'9') {
        return true;
    }
    return false;
}

// The path's segments with "." dropped and ".." taking one back; false when
// ".." would climb above the root.
bool Segments(const BXString& path, std::vector<BXString>& segments)
{
    int32_t start = 0;
    const int32_t length = path.GetLength();
    // The condition is <= so the text after the last separator is also read. An empty segment,
    // such as the one after a trailing backslash, is dropped.
    while (start <= length) {
        int32_t end = path.FindOneOf(u"\\/", start);
        if (end < 0) {
            end = length;
        }
        const BXString segment = path.Mid(start, end - start);
        if (segment == u"..") {
            // The first segment, the drive or server, is never removed: in "C:\a\..\.." the second
            // ".." finds only "C:" left and the call fails.
            if (segments.size() <= 1) {
                return false;
            }
            segments.pop_back();
        } else if (!segment.IsEmpty() && !(segment == u".")) {
            BXString trimmed = segment;
            // Windows drops trailing dots and spaces, so "x.." names "x".
            trimmed.TrimRight(u". ");
            segments.push_back(trimmed.IsEmpty() ? segment : trimmed);
        }
        start = end + 1;
    }
    return true;
}

// "/a/b/../c/./d" -> "/a/c/d" on the path part (before "?" or "#") of a
// host-relative reference.
BXString RemoveDotSegments(const BXString& reference)
{
    const int32_t queryAt = reference.FindOneOf(u"?#");
    const BXString path = queryAt >= 0 ? reference.Left(queryAt) : reference;
    const BXString rest = queryAt >= 0 ? reference.Mid(queryAt) : BXString();
    std::vector<BXString> kept;
    // Starts after the leading "/" that every caller's reference begins with.
    int32_t start = 1;
    while (start <= path.GetLength()) {
        int32_t end = path.Find(u'/', start);
        if (end < 0) {
            end = path.GetLength();
        }
        const BXString segment = path.Mid(start, end - start);
        // When "." or ".." is the last segment, an empty segment is pushed so the result ends in
        // "/": "/a/b/.." gives "/a/".
        const bool last = end == path.GetLength();
        if (segment == u"..") {
            // A ".." with nothing left to remove is dropped, so "/../../c" gives "/c".
            if (!kept.empty()) {
                kept.pop_back();
            }
            if (last) {
                kept.push_back(BXString());
            }
        } else if (segment == u".") {
            if (last) {
                kept.push_back(BXString());
            }
        } else {
            kept.push_back(segment);
        }
        start = end + 1;
    }
    BXString result;
    for (const BXString& segment : kept) {
        result += u"/";
        result += segment;
    }
    // If nothing is kept the path is "/"; the query or fragment is then appended unchanged.
    return (result.IsEmpty() ? BXString(u"/") : result) + rest;
}

} // namespace

BXString ResolveRedirect(const BXString& base, const BXString& location)
{
    // Empty and absolute locations are returned as they stand. So is any location when base itself
    // has no "://".
    if (location.IsEmpty() || location.Find(u"://") >= 0) {
        return location;
    }
    const int32_t scheme = base.Find(u"://");
    if (scheme < 0) {
        return location;
    }
    if (location.Left(2) == u"//") {
        // A scheme-relative location takes its scheme from base: "https:" joined with
        // "//c.test/w".
        return base.Left(scheme + 1) + location;
    }
    const BXString host = SchemeAndHost(base);
    if (location[0] == u'/') {
        return host + RemoveDotSegments(location);
    }
    BXString folder = base;
    const int32_t query = folder.FindOneOf(u"?#", scheme + 3);
    if (query >= 0) {
        folder = folder.Left(query);
    }
    const int32_t slash = folder.ReverseFind(u'/');
    const BXString folderPath =
        slash < scheme + 3 ? BXString(u"/") : folder.Mid(host.GetLength(), slash + 1 - host.GetLength());
    return host + RemoveDotSegments(folderPath + location);
}

BXString SafeFileNameFromAddress(const BXString& address, const BXString& fallback)
{
    BXString path = address;
    const int32_t scheme = path.Find(u"://");
    // Query and fragment are cut off; the search starts after "://" when there is one.
    const int32_t end = path.FindOneOf(u"?#", scheme >= 0 ? scheme + 3 : 0);
    if (end >= 0) {
        path = path.Left(end);
    }
    const int32_t slash = path.ReverseFindOneOf(-1, u"/\\");
    BXString name = slash >= 0 ? path.Mid(slash + 1) : path;
    if (scheme >= 0 && slash < scheme + 3) {
        name.Empty();
    }
    BXString safe;
    for (int32_t i = 0; i < name.GetLength(); ++i) {
        const BXChar c = name[i];
        // Drops control characters, DEL and the nine characters Windows forbids in names.
        // "a%2F..%2Fb:c*d", already cut at "?", becomes "a%2F..%2Fbcd".
        if (c < 0x20 || c == 0x7f || BXString(u"\\/:*?\"<>|").Find(c) >= 0) {
            continue;
        }
        safe += c;
    }
    safe.Trim();
    // Trailing dots and spaces go: "name. . ." gives "name", while ".." gives an empty string and
    // thus the fallback.
    safe.TrimRight(u". ");
    if (safe.IsEmpty() || IsDeviceName(safe)) {
        return fallback;
    }
    return safe;
}

bool IsInsideFolder(const BXString& folder, const BXString& path)
{
    if (folder.IsEmpty() || path.IsEmpty()) {
        return false;
    }
    std::vector<BXString> folderSegments;
    std::vector<BXString> pathSegments;
    // The path must have more segments than the folder, so the folder itself, with or without a
    // trailing backslash, is not inside.
    if (!Segments(folder, folderSegments) || !Segments(path, pathSegments) || folderSegments.empty() ||
        pathSegments.size() <= folderSegments.size()) {
        return false;
    }
    // A relative path is no answer: only full paths can be compared.
    const bool folderUnc = folder.Left(2) == u"\\\\";
    const bool pathUnc = path.Left(2) == u"\\\\";
    // Both paths must be UNC, or both must start with a drive letter and ":". A relative path such
    // as "Dl\a.exe", or a UNC path against a drive folder, is refused.
    if (folderUnc != pathUnc ||
        (!folderUnc && (folder.GetLength() < 2 || folder[1] != u':' || path.GetLength() < 2 || path[1] != u':'))) {
        return false;
    }
    // A case-insensitive prefix test on the resolved segments: "c:\temp\dl\sub\a.exe" lies inside
    // "C:\Temp\Dl\".
    for (size_t i = 0; i < folderSegments.size(); ++i) {
        if (folderSegments[i].CompareNoCase(pathSegments[i]) != 0) {
            return false;
        }
    }
    return true;
}
