// What the file associations page shows, without a window: the six media
// categories with their supported entries sorted by text, each entry's check,
// a category's state derived from its entries, the page's three buttons and
// the extensions that are stored. Pure; the list control fills itself from it.
#pragma once

#include "BXStringArray.h"

#include <functional>
#include <vector>

enum class CFileTypeCheck { Unchecked = 0, Checked = 1, PartlyChecked = 2 };

struct CFileTypeEntry {
    BXString text;
    BXStringArray extensions;
    bool checked = false;
};

struct CFileTypeCategory {
    BXString name;
    std::vector<CFileTypeEntry> entries;
};

class CFileAssociationTree {
public:
    static constexpr int kCategoryCount = 6;
    // Category names in display order; category i shows database list i + 1.
    static const BXChar* CategoryName(int category);

    // lists: the category lists of the database (availability already applied).
    // Entries not in supported or with an extension in excluded are left out;
    // a category left without entries is not shown. An entry starts checked
    // when isChecked answers true for one of its extensions.
    void Fill(const std::vector<BXStringArray>& lists, const BXStringArray& supported, const BXStringArray& excluded,
              const std::function<bool(const BXString& extension)>& isChecked);

    const std::vector<CFileTypeCategory>& Categories() const { return m_categories; }
    CFileTypeCheck CategoryCheck(size_t category) const;
    // A category's check sets every one of its entries.
    void SetCategoryCheck(size_t category, bool checked);
    void SetEntryCheck(size_t category, size_t entry, bool checked);

    void CheckAll(bool checked);
    // Whether one of the entry's extensions is in set (ignoring case).
    static bool IsInSet(const CFileTypeEntry& entry, const BXStringArray& set);
    // Checks exactly the entries with an extension in defaults.
    void SelectDefault(const BXStringArray& defaults);
    // The extensions of the checked entries in list order, duplicates removed ignoring case.
    BXStringArray Collect() const;

private:
    std::vector<CFileTypeCategory> m_categories;
};
