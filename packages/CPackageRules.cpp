/*
 * Implements the PackageRules decisions as functions over text alone: name and path checks, a copy
 * action's destination, payload naming and the fields of a registry action. CopyDestination relies
 * on ResolveInside for COPY_DIRECTORY, and LocalPayloadCandidate relies on IsSafeFolderName for
 * the name it takes from the address. Together these checks bound where a package's files are
 * placed. Every letter test is ASCII only.
 */
#include "CPackageRules.h"

#include "BXStringArray.h"

namespace {

bool IsAsciiAlnum(BXChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

BXChar AsciiUpper(BXChar c)
{
    // Only a-z are raised, by subtracting 32; all other characters are returned unchanged.
    return c >= u'a' && c <= u'z' ? BXChar(c - 32) : c;
}

bool IsDeviceName(const BXString& name)
{
    // The part before the first dot decides ("nul.txt" is the device too).
    BXString stem = name.LeftOfFirst(u".");
    // Trailing blanks are trimmed as well, so "nul .txt" still names the device.
    stem.TrimRight();
    BXString upper;
    for (int32_t i = 0; i < stem.GetLength(); ++i)
        upper.Append(AsciiUpper(stem[i]));
    static const BXChar* const kDevices[] = {u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
    for (const BXChar* device : kDevices)
        if (upper == device)
            return true;
    // Four characters with COM or LPT followed by one digit, so "COM1" and "lpt0" count but
    // "COM10" does not.
    return upper.GetLength() == 4 && (upper.Left(3) == u"COM" || upper.Left(3) == u"LPT") && upper[3] >= u'0' &&
           upper[3] <= u'9';
}

} // namespace

namespace PackageRules {

bool IsSafeFolderName(const BXString& name)
{
    const int32_t length = name.GetLength();
    // The 200-character cap and the "." and ".." names are refused before the character loop.
    if (length == 0 || length > 200 || name == u"." || name == u"..")
        return false;
    for (int32_t i = 0; i < length; ++i) {
        const BXChar c = name[i];
        if (c < 0x20 || c == u'\\' || c == u'/' || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' ||
            c == u'>' || c == u'|')
            return false;
    }
    // A trailing dot, trailing blank or leading blank is refused, for example "Skins." or "
    // Skins", as well as any device name.
    const BXChar last = name[length - 1];
    return last != u'.' && last != u' ' && name[0] != u' ' && !IsDeviceName(name);
}

bool ResolveInside(const BXString& folder, const BXString& relative, BXString& resolved)
{
    if (relative.IsEmpty() || folder.IsEmpty())
        return false;
    BXString text = relative;
    text.ReplaceChar(u'/', u'\\');
    // A leading backslash, including one that began as "/", or a colon anywhere (drive or stream)
    // refuses the whole path.
    if (text[0] == u'\\' || text.Find(u':') >= 0)
        return false;
    BXStringArray parts;
    parts.Split(text, u"\\");
    BXString result = folder;
    int32_t kept = 0;
    for (int32_t i = 0; i < parts.GetCount(); ++i) {
        const BXString& part = parts[i];
        // Empty parts from doubled separators and "." parts are skipped, so "a\\.\b" gives folder
        // plus a\b.
        if (part.IsEmpty() || part == u".")
            continue;
        BXString bare = part;
        bare.TrimRight(u". ");
        // Windows drops trailing dots and blanks, so "..." and ".. " are ".." too.
        if (bare.IsEmpty() || bare == u"..")
            return false;
        // Blanks and dots inside a part remain allowed; control characters, wildcards, quotes,
        // angle brackets and "|" refuse the path.
        for (int32_t j = 0; j < part.GetLength(); ++j)
            if (part[j] < 0x20 || part[j] == u'*' || part[j] == u'?' || part[j] == u'"' || part[j] == u'<' ||
                part[j] == u'>' || part[j] == u'|')
                return false;
        result.AppendPath(part);
        ++kept;
    }
    // Text made only of separators and "." parts names folder itself, which does not count as
    // strictly inside.
    if (kept == 0)
        return false;
    resolved = result;
    return true;
}

BXString TemporaryExtension(const BXString& fileName)
{
    // Mid(1) skips the first character, and the search is case sensitive. So "a.mpl.zip" gives
    // "mpl", but a name that is just ".mpl" does not.
    if (fileName.Mid(1).Find(u".mpl") >= 0)
        return u"mpl";
    const int32_t length = fileName.GetLength();
    // "clip.mpg" gives "mpg". For "a.tar.gz" the fourth character from the end is "r", not a dot,
    // so the result is "tmp".
    if (length >= 4 && fileName[length - 4] == u'.' && IsAsciiAlnum(fileName[length - 3]) &&
        IsAsciiAlnum(fileName[length - 2]) && IsAsciiAlnum(fileName[length - 1]))
        return fileName.Right(3);
    return u"tmp";
}

BXString FileNameOfUrl(const BXString& url)
{
    const int32_t slash = url.ReverseFind(u'/');
    return slash < 0 ? url : url.Mid(slash + 1);
}

bool IsDownloadAddress(const BXString& url)
{
    return url.Left(7) == u"http://" || url.Left(6) == u"ftp://";
}

BXString LocalPayloadCandidate(const BXString& url, const BXString& packageFile)
{
    // No candidate when the address lacks "/", is shorter than four characters, or there is no
    // package file.
    if (url.Find(u'/') < 0 || packageFile.IsEmpty() || url.GetLength() < 4)
        return BXString();
    // The ending is compared without case, so ".ZIP" qualifies too.
    if (url.Right(3).CompareNoCase(u"zip") != 0)
        return BXString();
    const BXString name = FileNameOfUrl(url);
    BXString folder = packageFile;
    // The name from the address must pass IsSafeFolderName, so it cannot carry separators or name
    // a device. The candidate sits in the package file's folder.
    if (!folder.StripFileName() || !IsSafeFolderName(name))
        return BXString();
    return folder + name;
}

bool CopyDestination(const BXString& action, const BXString& parameter, const BXString& programPath,
                     const BXString& packageName, const BXString& systemFolder, const BXString& windowsFolder,
                     BXString& destination, bool& refused)
{
    refused = false;
    // Any name not starting "COPY_" gives false, with refused already cleared and destination left
    // untouched.
    if (action.Left(5) != u"COPY_")
        return false;
    BXString folder;
    if (action == u"COPY_PLUGINDIR")
        folder = programPath + u"Plugins\\";
    else if (action == u"COPY_HELPDIR")
        folder = programPath + u"Help\\";
    else if (action == u"COPY_VISUALIZATIONS")
        folder = programPath + u"Visualizations\\" + packageName + u"\\";
    else if (action == u"COPY_CAPTIONPANELS")
        folder = programPath + u"Visualizations\\Caption Panel\\" + packageName + u"\\";
    else if (action == u"COPY_SCENEFORGE")
        folder = programPath + u"Visualizations\\Scene Forge\\";
    else if (action == u"COPY_VISSCRIPTS")
        folder = programPath + u"Visualizations\\Scene Forge\\" + packageName + u"\\";
    else if (action == u"COPY_SYSDIR")
        folder = systemFolder;
    else if (action == u"COPY_WINDIR")
        folder = windowsFolder;
    else if (action == u"COPY_DIRECTORY") {
        BXString relative = parameter;
        // "FullSkins" is rewritten wherever it occurs before resolving, so "FullSkins\Blue"
        // becomes "Skins\Lounge View\Blue".
        relative.Replace(u"FullSkins", u"Skins\\Lounge View");
        if (!ResolveInside(programPath, relative, folder)) {
            // Still returns true, because this is a copy action, but refused tells the caller its
            // path leaves programPath. destination is not changed.
            refused = true;
            return true;
        }
        folder.Append(u'\\');
    } else
        folder = programPath;
    destination = folder;
    return true;
}

bool ParseRegistryAction(const BXString& parameter, const BXString& productNameWithVersion, const BXString& programPath,
                         RegistryAction& action)
{
    BXString text = parameter;
    // The token is replaced before splitting, so it may appear in any field.
    text.Replace(u"[NameWithVersion]", productNameWithVersion.GetString());
    BXStringArray fields;
    fields.Split(text, u"|");
    // Fields after the fourth are ignored. For example
    // "HKEY_LOCAL_MACHINE|Software\X|Path|[PROGRAMPATH]" with programPath "C:\P\" gives data
    // "C:\P".
    if (fields.GetCount() < 4)
        return false;
    BXString path = programPath;
    path.TrimTrailingBackslashes();
    action.root = fields[0];
    action.key = fields[1];
    action.valueName = fields[2];
    action.data = fields[3];
    const BXChar* patterns[] = {u"[PROGRAMPATH]", u"<PROGRAMPATH>"};
    const BXChar* replacements[] = {path.GetString(), path.GetString()};
    action.data.Replace(patterns, replacements, 2, true);
    return true;
}

int32_t RootCode(const BXString& root)
{
    static const BXChar* const kRoots[] = {u"HKEY_CURRENT_USER", u"HKEY_LOCAL_MACHINE", u"HKEY_CLASSES_ROOT",
                                           u"HKEY_USERS", u"HKEY_CURRENT_CONFIG"};
    // Exact, case-sensitive match; any other text gives 0, the same code as HKEY_CURRENT_USER.
    for (int32_t i = 0; i < 5; ++i)
        if (root == kRoots[i])
            return i;
    return 0;
}

} // namespace PackageRules
