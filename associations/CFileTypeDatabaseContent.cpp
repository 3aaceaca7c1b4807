/*
 * Turns the text of the file type database into fifteen string lists and a MIME table, then
 * answers lookups on them. Calls follow a fixed order: Parse fills lists 1-14 and the table,
 * AddInputPlugIn may add to lists 1 and 9, and Finish applies the product-key defaults, filters
 * every list and builds list 0. SupportedEntries and SupportedExtensions read list 0, so they need
 * Finish first. An entry is either a bare extension or a description with its extensions in
 * parentheses, and EntryExtensions takes entries apart. Comparisons of types and extensions ignore
 * case.
 */
#include "CFileTypeDatabaseContent.h"

#include "BXTextConvert.h"
#include "BXXmlDocument.h"

#include <string>
#include <unordered_set>

namespace {

// Index 0 is null because list 0 is never read from the file; Finish builds it. The order must
// match the list numbers in the header.
const BXChar* const kListPaths[CFileTypeDatabaseContent::kListCount] = {
    nullptr,
    u"/*/DescriptionTypes/Audio",
    u"/*/DescriptionTypes/Image",
    u"/*/DescriptionTypes/Video",
    u"/*/DescriptionTypes/Data",
    u"/*/DescriptionTypes/Playlist",
    u"/*/DescriptionTypes/Unknown",
    u"/*/DefaultFileTypes",
    u"/*/DefaultAssocFileTypes",
    u"/*/VTTypes",
    u"/*/IMGTypes",
    u"/*/DXTypes",
    u"/*/RPTypes",
    u"/*/QTTypes",
    u"/*/OTTypes",
};

// Splits at ";" outside parentheses: "Matroska (mkv;mka)" is one entry with two extensions.
BXStringArray SplitItems(const BXString& text)
{
    // Empty text still yields one empty item, and ";;" yields three; RemoveUnwanted drops them in
    // Finish. For example, "Wave (wav); dat ;Module (mod)" gives "Wave (wav)", "dat" and "Module
    // (mod)".
    BXStringArray items;
    int depth = 0;
    int32_t start = 0;
    // i runs one past the end so that the last item is closed without needing a trailing ";".
    for (int32_t i = 0; i <= text.GetLength(); ++i) {
        const BXChar c = text.GetAt(i);
        // A ")" with no open "(" is ignored, so depth never goes negative.
        if (c == u'(')
            ++depth;
        else if (c == u')' && depth > 0)
            --depth;
        if (i == text.GetLength() || (c == u';' && depth == 0)) {
            BXString item = text.Mid(start, i - start);
            item.Trim();
            items.Add(item);
            start = i + 1;
        }
    }
    return items;
}

void RemoveUnwanted(BXStringArray& list)
{
    BXStringArray kept;
    for (int i = 0; i < list.GetCount(); ++i) {
        const BXString& item = list[i];
        // Only whole items are compared: "dat" is dropped, but "Package (mpp)" stays.
        if (!item.IsEmpty() && item.CompareNoCase(u"dat") != 0 && item.CompareNoCase(u"mpp") != 0)
            kept.Add(item);
    }
    // The list is rebuilt into a new array and assigned back, keeping the order of the items that
    // remain.
    list = kept;
}

// A linear scan. SupportedEntries uses a hash set instead for its check of every entry against all
// engine lists.
bool Listed(const BXStringArray& list, const BXString& item)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list[i].CompareNoCase(item) == 0)
            return true;
    return false;
}

// The lower-cased copy is the hash key, so the set in SupportedEntries matches "MKA" with "mka".
std::u16string Folded(const BXString& text)
{
    BXString lower = text;
    lower.MakeLower();
    return std::u16string(lower.View());
}

} // namespace

CFileTypeDatabaseError CFileTypeDatabaseContent::Parse(const BXString& text)
{
    BXXmlDocument document;
    const bool wellFormed = document.ParseText(text);
    const uint32_t root = document.GetRootNode();
    // The version is read before any check so that a refused file still reports it. A missing root
    // or attribute leaves "Unknown".
    m_versionText = root != 0 ? document.GetAttribute(root, u"version") : BXString();
    if (m_versionText.IsEmpty())
        m_versionText = u"Unknown";
    if (!wellFormed || root == 0)
        return CFileTypeDatabaseError::NotWellFormed;
    // The root name must match exactly, case included.
    if (document.GetNodeName(root).View() != u"VTFA")
        return CFileTypeDatabaseError::WrongRoot;
    // "Unknown" reads as 0.
    if (!(BXTextConvert::ToDouble(m_versionText.GetString()) >= 1.0))
        return CFileTypeDatabaseError::OldVersion;

    // Lists 7 and 8 are read here too, but Finish may replace them.
    for (int index = 1; index < kListCount; ++index)
        m_lists[index] = SplitItems(document.GetTextAt(kListPaths[index]));

    document.ResetPosition();
    if (document.FindElement(u"/*/MimeAssociations")) {
        const uint32_t table = document.GetCurrentNode();
        // Each element child of the table is a group, and each element child of a group is an
        // item. Text nodes, such as whitespace, are skipped at both levels.
        for (uint32_t group = document.GetNode(table).m_firstChild; group != 0;
             group = document.GetNode(group).m_nextSibling) {
            if (!document.IsElement(group))
                continue;
            for (uint32_t item = document.GetNode(group).m_firstChild; item != 0;
                 item = document.GetNode(item).m_nextSibling) {
                if (!document.IsElement(item))
                    continue;
                // Items keep their file order and their duplicates, and each stores its group's
                // tag name, e.g. "Audio". MimeTypesFor uses the first item whose name matches.
                m_mime.push_back(
                    {document.GetAttribute(item, u"Name"), document.GetText(item), document.GetNodeName(group)});
            }
        }
    }
    // A file with no MimeAssociations element still succeeds, with an empty table.
    return CFileTypeDatabaseError::None;
}

bool CFileTypeDatabaseContent::AddInputPlugIn(const BXString& name)
{
    // The refusal ignores case, so "Wav" is refused when list 9 holds "wav".
    if (name.IsEmpty() || name.CompareNoCase(u"MPP") == 0 || name.CompareNoCase(u"AUDIOTEST") == 0 ||
        Listed(m_lists[kVTTypes], name))
        return false;
    BXString lower = name;
    lower.MakeLower();
    // List 1 is the audio category. For example, "APE" gives the entry "APE (ape)" there and "ape"
    // in list 9. The call must come before Finish for the entry to reach list 0.
    m_lists[1].Add(BXString::Formatted(u"%s (%s)", name, lower));
    m_lists[kVTTypes].Add(lower);
    return true;
}

void CFileTypeDatabaseContent::Finish(const BXString& defaultFileTypes, const BXString& defaultAssocFileTypes)
{
    // An empty key string keeps the file's list; a non-empty one replaces it.
    if (!defaultFileTypes.IsEmpty())
        m_lists[7] = SplitItems(defaultFileTypes);
    // List 8 starts as a copy of list 7, so the file's own list 8 is dropped unless the key
    // supplies one.
    m_lists[8] = m_lists[7];
    if (!defaultAssocFileTypes.IsEmpty())
        m_lists[8] = SplitItems(defaultAssocFileTypes);
    // Filtering runs on every list, engine lists included, so an "MPP" in list 9 is removed too.
    for (BXStringArray& list : m_lists)
        RemoveUnwanted(list);
    // List 0 is cleared first so that a second Finish does not append twice. It is lists 1-6
    // joined in order, with duplicates kept.
    m_lists[0] = BXStringArray();
    for (int index = 1; index <= 6; ++index)
        for (int i = 0; i < m_lists[index].GetCount(); ++i)
            m_lists[0].Add(m_lists[index][i]);
}

BXStringArray CFileTypeDatabaseContent::EntryExtensions(const BXString& entry)
{
    BXString inside = entry;
    // The last "(" is used, and the ")" is searched for after it. With no ")" the text runs to the
    // end, so "Odd (x, y ,,z" gives x, y and z. Without any "(" the whole entry is the list, as
    // for "mpl".
    const int32_t open = entry.ReverseFind(u'(');
    if (open >= 0) {
        const int32_t close = entry.Find(u')', open);
        inside = entry.Mid(open + 1, (close >= 0 ? close : entry.GetLength()) - open - 1);
    }
    // Semicolons and commas both separate extensions, e.g. "mkv;mka".
    inside.ReplaceChar(u';', u',');
    BXStringArray pieces;
    pieces.Split(inside, u",", true);
    BXStringArray extensions;
    for (int i = 0; i < pieces.GetCount(); ++i) {
        BXString piece = pieces[i];
        piece.Trim();
        // Empty pieces, from ",," or from an empty entry, are dropped, so "" gives no extensions.
        if (!piece.IsEmpty())
            extensions.Add(piece);
    }
    return extensions;
}

BXStringArray CFileTypeDatabaseContent::SupportedEntries() const
{
    // One set of the engine lists' types: the file associations page asks this of databases with thousands of
    // entries, where a search of every list per extension would be quadratic.
    std::unordered_set<std::u16string> engineTypes;
    // Lists 9-14 are the engine type lists.
    for (int list = 9; list <= 14; ++list)
        for (int i = 0; i < m_lists[list].GetCount(); ++i)
            engineTypes.insert(Folded(m_lists[list][i]));
    BXStringArray supported;
    const BXStringArray& all = m_lists[0];
    for (int i = 0; i < all.GetCount(); ++i) {
        const BXStringArray extensions = EntryExtensions(all[i]);
        bool found = false;
        // One engine-known extension is enough. For example, with an engine list holding "MKA",
        // "Matroska (mkv;mka)" is kept even if "mkv" is listed nowhere, while "Module (mod)" is
        // dropped when no engine list holds "mod".
        for (int e = 0; e < extensions.GetCount() && !found; ++e)
            found = engineTypes.count(Folded(extensions[e])) != 0;
        if (found)
            supported.Add(all[i]);
    }
    return supported;
}

BXStringArray CFileTypeDatabaseContent::SupportedExtensions() const
{
    BXStringArray result;
    const BXStringArray entries = SupportedEntries();
    for (int i = 0; i < entries.GetCount(); ++i) {
        // Extensions come out in order of first appearance, each only once regardless of case.
        const BXStringArray extensions = EntryExtensions(entries[i]);
        for (int e = 0; e < extensions.GetCount(); ++e)
            if (!Listed(result, extensions[e]))
                result.Add(extensions[e]);
    }
    return result;
}

BXStringArray CFileTypeDatabaseContent::MimeTypesFor(const BXString& extension, bool wildcard) const
{
    BXString bare = extension;
    // One leading dot is stripped, so ".MP3" and "mp3" find the same item.
    if (bare.GetAt(0) == u'.')
        bare.DeleteLeft(1);
    BXStringArray types;
    for (const CMimeInfo& info : m_mime) {
        if (info.extension.CompareNoCase(bare) != 0)
            continue;
        // The MIME list is split like the type lists, at ";" outside parentheses.
        const BXStringArray listed = SplitItems(info.mimeList);
        for (int i = 0; i < listed.GetCount(); ++i) {
            BXString type = listed[i];
            if (type.IsEmpty())
                continue;
            const int32_t slash = type.Find(u'/');
            if (wildcard && slash >= 0)
                type = type.Left(slash + 1) + u"*";
            types.Add(type);
        }
        // Only the first matching item counts; later items with the same name are ignored.
        break;
    }
    return types;
}
