/*
 * Builds the page's category tree from the database lists and holds the checks that clicks and
 * buttons change. Fill filters, pre-checks and sorts the entries once. The other methods read or
 * set entry checks, and a category's state is counted from its entries on each call, not stored.
 * Categories with no entries are dropped, so the indices taken by CategoryCheck, SetCategoryCheck
 * and SetEntryCheck count shown categories, not database lists.
 */
#include "CFileAssociationTree.h"

#include "CFileTypeDatabaseContent.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace {

bool AnyIn(const BXStringArray& extensions, const BXStringArray& set)
{
    for (int i = 0; i < extensions.GetCount(); ++i)
        if (set.Find(extensions[i].GetString(), false) >= 0)
            return true;
    return false;
}

} // namespace

const BXChar* CFileAssociationTree::CategoryName(int category)
{
    static const BXChar* const kNames[kCategoryCount] = {u"Audio", u"Image", u"Video", u"Data", u"Playlists", u"Other"};
    // An index outside 0 to 5 gives an empty name.
    return category >= 0 && category < kCategoryCount ? kNames[category] : u"";
}

void CFileAssociationTree::Fill(const std::vector<BXStringArray>& lists, const BXStringArray& supported,
                                const BXStringArray& excluded,
                                const std::function<bool(const BXString& extension)>& isChecked)
{
    // Refilling replaces every category and every check.
    m_categories.clear();
    // A set, not a search of the list per entry: a large database would make the fill quadratic.
    std::unordered_set<std::u16string_view> supportedTexts;
    // Supported entries match by exact text, case included. The views point into supported, which
    // lives until Fill returns.
    for (int i = 0; i < supported.GetCount(); ++i)
        supportedTexts.insert(supported[i].View());
    // Lists beyond the sixth are ignored, and with fewer lists the later categories are absent.
    for (int category = 0; category < kCategoryCount && category < int(lists.size()); ++category) {
        const BXStringArray& list = lists[size_t(category)];
        CFileTypeCategory item;
        item.name = CategoryName(category);
        for (int i = 0; i < list.GetCount(); ++i) {
            if (supportedTexts.count(list[i].View()) == 0)
                continue;
            CFileTypeEntry entry;
            entry.text = list[i];
            entry.extensions = CFileTypeDatabaseContent::EntryExtensions(list[i]);
            if (AnyIn(entry.extensions, excluded))
                continue;
            // Stops at the first extension that answers true; without isChecked every entry starts
            // unchecked.
            for (int e = 0; e < entry.extensions.GetCount() && !entry.checked; ++e)
                entry.checked = isChecked && isChecked(entry.extensions[e]);
            item.entries.push_back(std::move(entry));
        }
        // Skipping here shifts later categories down: with Data empty, Playlists sits at index 3.
        if (item.entries.empty())
            continue;
        // Text order ignoring case; equal texts keep the database's order.
        std::stable_sort(
            item.entries.begin(), item.entries.end(),
            [](const CFileTypeEntry& a, const CFileTypeEntry& b) { return a.text.CompareNoCase(b.text) < 0; });
        m_categories.push_back(std::move(item));
    }
}

CFileTypeCheck CFileAssociationTree::CategoryCheck(size_t category) const
{
    // at throws for an index past the shown categories. Fill keeps no empty category, so Checked
    // means every entry and PartlyChecked means some.
    const std::vector<CFileTypeEntry>& entries = m_categories.at(category).entries;
    size_t checked = 0;
    for (const CFileTypeEntry& entry : entries)
        checked += entry.checked ? 1 : 0;
    if (checked == 0)
        return CFileTypeCheck::Unchecked;
    return checked == entries.size() ? CFileTypeCheck::Checked : CFileTypeCheck::PartlyChecked;
}

void CFileAssociationTree::SetCategoryCheck(size_t category, bool checked)
{
    for (CFileTypeEntry& entry : m_categories.at(category).entries)
        entry.checked = checked;
}

void CFileAssociationTree::SetEntryCheck(size_t category, size_t entry, bool checked)
{
    m_categories.at(category).entries.at(entry).checked = checked;
}

void CFileAssociationTree::CheckAll(bool checked)
{
    for (size_t category = 0; category < m_categories.size(); ++category)
        SetCategoryCheck(category, checked);
}

bool CFileAssociationTree::IsInSet(const CFileTypeEntry& entry, const BXStringArray& set)
{
    return AnyIn(entry.extensions, set);
}

void CFileAssociationTree::SelectDefault(const BXStringArray& defaults)
{
    for (CFileTypeCategory& category : m_categories)
        for (CFileTypeEntry& entry : category.entries)
            entry.checked = IsInSet(entry, defaults);
}

BXStringArray CFileAssociationTree::Collect() const
{
    BXStringArray extensions;
    for (const CFileTypeCategory& category : m_categories)
        for (const CFileTypeEntry& entry : category.entries)
            if (entry.checked)
                for (int e = 0; e < entry.extensions.GetCount(); ++e)
                    extensions.Add(entry.extensions[e]);
    // Duplicates are removed after the loop, so the first spelling in shown order is kept, as the
    // Layer 2 test shows.
    extensions.RemoveDuplicates();
    return extensions;
}
