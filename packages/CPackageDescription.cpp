/*
 * Reads a package description from text in one of two forms: text that parses as XML goes to
 * ReadXml, anything else to ReadIni. ReadIni works through CIniText, which turns the lines once
 * into an ordered list of section, key and value entries. ReadXml takes the package fields by path
 * and walks the Actions children through first-child and next-sibling indices, where 0 means no
 * node. Both readers always return a description and leave fields empty when content is missing or
 * rejected. Both split the action list on "|" and trim each piece.
 */
#include "CPackageDescription.h"

#include "BXXmlDocument.h"

namespace {

// Profile files and "FileType" compare ASCII letters without case; nothing else folds.
bool EqualsAsciiNoCase(std::u16string_view a, std::u16string_view b)
{
    // Only A-Z are folded, by adding 32; every other character must match exactly. So "URL" equals
    // "url", but no non-ASCII letter ever folds.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        BXChar x = a[i], y = b[i];
        if (x >= u'A' && x <= u'Z')
            x = BXChar(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = BXChar(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

BXString Trimmed(const BXString& text)
{
    BXString copy = text;
    copy.Trim();
    return copy;
}

void SplitActions(const BXString& text, BXStringArray& actions)
{
    BXStringArray pieces;
    // Each piece is trimmed, so " UNZIPDIR | SAVE_DIR_STRUCT " yields "UNZIPDIR" and
    // "SAVE_DIR_STRUCT".
    pieces.Split(text, u"|");
    for (int i = 0; i < pieces.GetCount(); ++i)
        actions.Add(Trimmed(pieces[i]));
}

// Returns the first direct child whose name matches exactly, with case counting, or 0 when there
// is none. A next-sibling index of 0 also ends the walk.
uint32_t ChildNamed(const BXXmlDocument& document, uint32_t parent, std::u16string_view name)
{
    for (uint32_t child = document.GetNode(parent).m_firstChild; child != 0;
         child = document.GetNode(child).m_nextSibling)
        if (document.GetNodeName(child).View() == name)
            return child;
    return 0;
}

BXString ChildText(const BXXmlDocument& document, uint32_t parent, std::u16string_view name)
{
    const uint32_t child = ChildNamed(document, parent, name);
    // An absent child reads as empty, so a missing File, FileType, Command or Param gives an empty
    // string.
    return child != 0 ? document.GetText(child) : BXString();
}

} // namespace

bool CPackageDescription::IsAcceptedVersion(const BXString& version)
{
    // Dots are removed wherever they are, so "2.0", "2..0" and ".2" become "20", "20" and "2".
    BXString digits = version;
    digits.Remove(u'.');
    // More than nine digits is refused before ToInt, which keeps the value within int32 range. Any
    // sign or letter is refused by the digit loop.
    if (digits.IsEmpty() || digits.GetLength() > 9)
        return false;
    for (int32_t i = 0; i < digits.GetLength(); ++i)
        if (digits[i] < u'0' || digits[i] > u'9')
            return false;
    // Leading zeros disappear in the conversion, so "020" counts as 20 and is accepted.
    const int32_t value = digits.ToInt();
    return value == 20 || value == 2;
}

CPackageDescription CPackageDescription::Read(const BXString& text)
{
    BXXmlDocument probe;
    // The probe parse only chooses the form; ReadXml parses the text again into its own document.
    return probe.ParseText(text) ? ReadXml(text) : ReadIni(text);
}

CPackageDescription CPackageDescription::ReadXml(const BXString& text)
{
    CPackageDescription description;
    description.form = Form::Xml;
    BXXmlDocument document;
    document.ParseText(text);
    const uint32_t root = document.GetRootNode();
    // A different root or a refused version returns form Xml with no name, URL or actions, so
    // Usable() is false. The text is not retried as INI.
    if (root == 0 || document.GetNodeName(root).View() != u"VTPF")
        return description;
    if (!IsAcceptedVersion(document.GetAttribute(root, u"version")))
        return description;
    SplitActions(document.GetTextAt(u"/*/Package/Action"), description.actions);
    description.name = document.GetTextAt(u"/*/Package/Name");
    description.url = document.GetTextAt(u"/*/Package/URL");
    description.version = document.GetTextAt(u"/*/Package/Version");
    // Only the exact text "1" sets the flag.
    description.hasFileActions = document.GetTextAt(u"/*/Package/HasActions") == u"1";

    // File entries come only from an Actions element directly under the root; children of it with
    // other names are skipped.
    const uint32_t actions = ChildNamed(document, root, u"Actions");
    if (actions == 0)
        return description;
    for (uint32_t entry = document.GetNode(actions).m_firstChild; entry != 0;
         entry = document.GetNode(entry).m_nextSibling) {
        if (document.GetNodeName(entry).View() != u"FileEntry")
            continue;
        CPackageFileEntry file;
        file.file = ChildText(document, entry, u"File");
        // FileType is compared without ASCII case, so "url" marks an address just as "URL" does.
        file.isUrl = EqualsAsciiNoCase(ChildText(document, entry, u"FileType").View(), u"URL");
        // Each Action child adds one action in document order. An Action without a Param gets an
        // empty parameter.
        for (uint32_t action = document.GetNode(entry).m_firstChild; action != 0;
             action = document.GetNode(action).m_nextSibling)
            if (document.GetNodeName(action).View() == u"Action")
                file.actions.push_back(
                    {ChildText(document, action, u"Command"), ChildText(document, action, u"Param")});
        description.files.push_back(std::move(file));
    }
    return description;
}

CPackageDescription CPackageDescription::ReadIni(const BXString& text)
{
    CPackageDescription description;
    description.form = Form::Ini;
    const CIniText ini(text);
    SplitActions(ini.GetOr(u"Package", u"Action"), description.actions);
    // ActionOpt is appended as one more trimmed action after the split list, and is not split
    // itself.
    const BXString optional = ini.GetOr(u"Package", u"ActionOpt");
    if (!optional.IsEmpty())
        description.actions.Add(Trimmed(optional));
    description.name = ini.GetOr(u"Package", u"Name");
    description.url = ini.GetOr(u"Package", u"Url");
    description.version = ini.GetOr(u"Package", u"Version");

    // Files are read as File1, File2 and so on, stopping at the first missing number. A File4
    // after a missing File3 is never reached.
    for (int32_t number = 1;; ++number) {
        const BXString fileKey = BXString::Formatted(u"File%d", number);
        BXString value;
        if (!ini.Get(u"Action", fileKey, value))
            break;
        if (number == 1)
            description.hasFileActions = true;
        CPackageFileEntry file;
        file.isUrl = value.Left(3) == u"URL";
        file.file = file.isUrl ? value.Mid(4) : value;
        for (int32_t actionNumber = 1;; ++actionNumber) {
            BXString action;
            if (!ini.Get(u"Action", BXString::Formatted(u"%sAction%d", fileKey, actionNumber), action))
                break;
            // The first blank separates name from parameter: "COPY_DIRECTORY Media\Clips" gives
            // "COPY_DIRECTORY" and "Media\Clips". Without a blank the whole text is the name and
            // the parameter is empty.
            const int32_t blank = action.Find(u' ');
            file.actions.push_back(blank < 0 ? CPackageFileAction{action, BXString()}
                                             : CPackageFileAction{action.Left(blank), action.Mid(blank + 1)});
        }
        description.files.push_back(std::move(file));
    }
    return description;
}

CIniText::CIniText(const BXString& text)
{
    BXString section;
    bool inSection = false;
    int32_t start = 0;
    const int32_t length = text.GetLength();
    // Running while start <= length reads a last line that has no line end. A CR LF pair produces
    // an empty line between the two characters, which is skipped.
    while (start <= length) {
        int32_t end = text.FindOneOf(u"\r\n", start);
        if (end < 0)
            end = length;
        BXString line = Trimmed(text.Mid(start, end - start));
        start = end + 1;
        if (line.IsEmpty() || line[0] == u';')
            continue;
        if (line[0] == u'[') {
            const int32_t close = line.Find(u']');
            // A header without "]" takes the rest of the line as the section name.
            section = Trimmed(close < 0 ? line.Mid(1) : line.Mid(1, close - 1));
            inSection = true;
            continue;
        }
        const int32_t equals = line.Find(u'=');
        // Lines before the first header and lines without "=" are dropped; "=empty" keeps an entry
        // with an empty key.
        if (!inSection || equals < 0)
            continue;
        BXString value = Trimmed(line.Mid(equals + 1));
        const int32_t last = value.GetLength() - 1;
        // Quotes are stripped only when the same quote character opens and closes a value of at
        // least two characters, so "3" in double quotes becomes 3.
        if (last >= 1 && (value[0] == u'"' || value[0] == u'\'') && value[last] == value[0])
            value = value.Mid(1, last - 1);
        // Entries stay in text order, which Get relies on for first-wins.
        m_entries.push_back({section, Trimmed(line.Left(equals)), value});
    }
}

bool CIniText::Get(const BXString& section, const BXString& key, BXString& value) const
{
    // The first section of a name is the one the profile functions read.
    const BXString* firstSection = nullptr;
    for (const Entry& entry : m_entries) {
        if (!EqualsAsciiNoCase(entry.section.View(), section.View()))
            continue;
        if (firstSection == nullptr)
            firstSection = &entry.section;
        // Later sections whose names differ from the first match only in case are skipped, so with
        // [A] and then [a] only [A] is searched. Within that section the first key that matches
        // wins.
        if (entry.section.View() != firstSection->View())
            continue;
        if (EqualsAsciiNoCase(entry.key.View(), key.View())) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

BXString CIniText::GetOr(const BXString& section, const BXString& key) const
{
    BXString value;
    // A missing section or key leaves the value empty.
    Get(section, key, value);
    return value;
}
