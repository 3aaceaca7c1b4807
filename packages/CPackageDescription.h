// What a package file (".vtp") says, read from its text without the machine:
// the XML form (root "VTPF", version 2 or 20 once the dots are gone) or the
// INI form. Reading never fails on content; Usable() is the caller's test.
#pragma once

#include "BXStringArray.h"

#include <vector>

struct CPackageFileAction {
    BXString name;
    BXString parameter;
};

struct CPackageFileEntry {
    BXString file; // relative to the base folder, or an address when isUrl
    bool isUrl = false;
    std::vector<CPackageFileAction> actions;
};

class CPackageDescription {
public:
    enum class Form { None, Xml, Ini };

    // A text that parses as a well-formed XML document is the XML form (and
    // never read again as INI); anything else is the INI form.
    static CPackageDescription Read(const BXString& text);
    static CPackageDescription ReadXml(const BXString& text);
    static CPackageDescription ReadIni(const BXString& text);

    // The "version" attribute rule of the XML form.
    static bool IsAcceptedVersion(const BXString& version);

    // Action list not empty, Name and URL not empty.
    bool Usable() const { return !actions.IsEmpty() && !name.IsEmpty() && !url.IsEmpty(); }
    bool HasAction(const BXChar* token) const { return actions.Find(token) >= 0; }

    Form form = Form::None;
    BXStringArray actions; // each trimmed of blanks
    BXString name;
    BXString url;
    BXString version;
    bool hasFileActions = false; // "HasActions" is "1", or the INI form has "File1"
    std::vector<CPackageFileEntry> files;
};

// The profile-file view of INI text: sections and keys compared without regard
// to case, the first of equal sections and keys wins, values trimmed and one
// pair of enclosing quotes removed. Values are never cut.
class CIniText {
public:
    explicit CIniText(const BXString& text);
    bool Get(const BXString& section, const BXString& key, BXString& value) const;
    BXString GetOr(const BXString& section, const BXString& key) const;

private:
    struct Entry {
        BXString section;
        BXString key;
        BXString value;
    };
    std::vector<Entry> m_entries;
};
