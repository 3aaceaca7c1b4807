/*
 * Resolves a resource name to a file under the data folder. GetResourceFolders maps a kind to
 * folders, custom before default, with web pages narrowed to a language sub-folder.
 * GetResourceCandidates expands a name over those folders, and FindResourceFile returns the first
 * candidate that exists. An "image:" name is tried with each known extension, the
 * language-suffixed form first, and kWebpageAny recurses into the custom web pages and then the
 * default ones.
 */
#include "BXResourceFiles.h"

#include "BXFileChecks.h"
#include "BXKnownFolders.h"
#include "IBXTools.h"

namespace {

constexpr const BXChar* kImagePrefix = u"image:";
constexpr const BXChar* kFallbackLanguage = u"English";
constexpr const BXChar* kImageExtensions[] = {u".png", u".jpg", u".gif", u".bmp", u".tif"};

BXString GetLanguageName()
{
    BXString name;
    // The name is empty when the tools service gives no language object.
    if (IBXLanguage* language = BXGetToolsService(&IBXToolsDLL::GetLanguage)) {
        BXDllStringRef ref(name);
        language->GetLanguageName(&ref);
    }
    return name;
}

BXString DataFolder()
{
    BXString folder = GetDataFolder();
    // A backslash is added so folder names append directly; an empty data folder stays empty.
    if (!folder.IsEmpty() && !folder.HasTrailingBackslash())
        folder += u"\\";
    return folder;
}

// The language's sub-folder of a web-page folder, else its English one.
BXString WebpageFolder(const BXString& base)
{
    const BXString language = GetLanguageName();
    if (!language.IsEmpty()) {
        const BXString folder = base + language + u"\\";
        // Once the language folder exists, it is used even if a file lies only in the English one.
        if (FolderExists(folder))
            return folder;
    }
    // The English folder is returned without checking that it exists.
    return base + kFallbackLanguage + u"\\";
}

BXString FirstExisting(const BXStringArray& candidates)
{
    for (int i = 0; i < candidates.GetCount(); ++i)
        if (FileExists(candidates[i]))
            return candidates[i];
    return BXString();
}

} // namespace

BXStringArray GetResourceFolders(int32_t kind)
{
    const BXString data = DataFolder();
    BXStringArray folders;
    switch (kind) {
    case kResourceAny:
        folders.Add(data + u"Custom Resources\\");
        folders.Add(data + u"Default Resources\\");
        break;
    case kResourceDefault:
        folders.Add(data + u"Default Resources\\");
        break;
    case kResourceCustom:
        folders.Add(data + u"Custom Resources\\");
        break;
    case kArtAny:
        folders.Add(data + u"Custom Art\\");
        folders.Add(data + u"Default Art\\");
        break;
    case kArtDefault:
        folders.Add(data + u"Default Art\\");
        break;
    case kArtCustom:
        folders.Add(data + u"Custom Art\\");
        break;
    case kWebpageDefault:
        folders.Add(WebpageFolder(data + u"Default Webpages\\"));
        break;
    case kWebpageCustom:
        folders.Add(WebpageFolder(data + u"Custom Webpages\\"));
        break;
    // kWebpageAny and unknown kinds give no folders; FindResourceFile handles kWebpageAny itself.
    default:
        break;
    }
    return folders;
}

BXStringArray GetResourceCandidates(const BXString& name, const BXStringArray& folders, const BXString& language)
{
    BXStringArray candidates;
    // Only a prefix at position 0 counts; other names are appended as given.
    if (name.Find(kImagePrefix) != 0) {
        for (int i = 0; i < folders.GetCount(); ++i)
            candidates.Add(folders[i] + name);
        return candidates;
    }
    const BXString image = name.Mid(BXString(kImagePrefix).GetLength());
    for (int i = 0; i < folders.GetCount(); ++i) {
        for (const BXChar* extension : kImageExtensions) {
            // For "image:Logo" with "English" and ".png", this adds "Logo - English.png" before
            // "Logo.png".
            if (!language.IsEmpty())
                candidates.Add(folders[i] + image + u" - " + language + extension);
            candidates.Add(folders[i] + image + extension);
        }
    }
    return candidates;
}

BXString FindResourceFile(const BXString& name, int32_t kind)
{
    if (kind == kWebpageAny) {
        const BXString custom = FindResourceFile(name, kWebpageCustom);
        return custom.IsEmpty() ? FindResourceFile(name, kWebpageDefault) : custom;
    }
    return FirstExisting(GetResourceCandidates(name, GetResourceFolders(kind), GetLanguageName()));
}
