// The media file type lists and the MIME table read from the text of
// "FileAssociations.xml", and every query on them. Pure: the machine's parts
// of loading (input plug-ins, product keys, the fatal message) belong to
// CFileTypeDatabase. Lists: 0 all entries, 1-6 categories, 7 default types,
// 8 default association set, 9-14 types by engine.
#pragma once

#include "BXStringArray.h"

#include <vector>

struct CMimeInfo {
    BXString extension; // without dot
    BXString mimeList;  // types separated by ";"
    BXString group;     // tag name of the enclosing group element
};

enum class CFileTypeDatabaseError { None, NotWellFormed, WrongRoot, OldVersion };

class CFileTypeDatabaseContent {
public:
    static constexpr int kListCount = 15;
    static constexpr int kVTTypes = 9;

    // Steps before the machine is asked: lists 1-14 and the MIME table. versionText
    // is the root's "version" attribute, "Unknown" when absent.
    CFileTypeDatabaseError Parse(const BXString& text);
    const BXString& GetVersionText() const { return m_versionText; }

    // An input plug-in named name (already accepted by its registry entry):
    // false when it is already listed or is one the product never lists.
    bool AddInputPlugIn(const BXString& name);
    // The remaining steps: product-key default lists (empty: keep), the
    // removal of "", "dat" and "mpp", and list 0.
    void Finish(const BXString& defaultFileTypes, const BXString& defaultAssocFileTypes);

    const BXStringArray& List(int index) const { return m_lists[index]; }
    const std::vector<CMimeInfo>& MimeTable() const { return m_mime; }

    BXStringArray SupportedEntries() const;
    BXStringArray SupportedExtensions() const;
    BXStringArray MimeTypesFor(const BXString& extension, bool wildcard) const;
    static BXStringArray EntryExtensions(const BXString& entry);

private:
    BXStringArray m_lists[kListCount];
    std::vector<CMimeInfo> m_mime;
    BXString m_versionText;
};
