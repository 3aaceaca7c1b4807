/*
 * Applies a registry settings file below a product key: ImportFolder reads the file from a folder
 * and ImportText walks its text line by line. Each section line closes the current key and opens a
 * new one. Value lines are written into whichever key the latest section opened, so the order of
 * lines decides where each value lands. Every rejected line is logged with its number and file
 * name and left out of the returned count.
 */
#include "BXToolsSettingsImport.h"

#include "BXLog.h"
#include "BXRegKey.h"
#include "BXTextFile.h"

namespace {

// A section stays inside the product key: no empty, "." or ".." parts, no root.
bool IsInsideSection(const BXString& section)
{
    // An empty section stands for the product key itself.
    if (section.IsEmpty())
        return true;
    if (section[0] == u'\\' || section.Find(u':') >= 0 || section.Find(u'/') >= 0)
        return false;
    int32_t start = 0;
    // Splits on backslashes, with start ending one past the last one; a doubled backslash yields
    // an empty part and is rejected, and "Properties\..\x" fails at its ".." part.
    while (start <= section.GetLength()) {
        int32_t end = section.Find(u'\\', start);
        if (end < 0)
            end = section.GetLength();
        const BXString part = section.Mid(start, end - start);
        if (part.IsEmpty() || part == u"." || part == u"..")
            return false;
        start = end + 1;
    }
    return true;
}

bool ParseDword(const BXString& text, DWORD& value)
{
    if (text.IsEmpty())
        return false;
    // The 0x prefix is matched in any case and switches to hex digits; there is no sign, so "-1"
    // fails.
    const bool hex = text.Left(2).CompareNoCase(u"0x") == 0;
    const int32_t first = hex ? 2 : 0;
    if (text.GetLength() == first)
        return false;
    uint64_t number = 0;
    for (int32_t i = first; i < text.GetLength(); ++i) {
        const BXChar c = text[i];
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return false;
        number = number * (hex ? 16 : 10) + uint64_t(digit);
        // Checking after each digit against 0xffffffff keeps the 64-bit total from overflowing:
        // 4294967295 passes, 4294967296 fails, and "0x1F" gives 1*16+15 = 31.
        if (number > 0xffffffffu)
            return false;
    }
    value = DWORD(number);
    return true;
}

} // namespace

int32_t BXToolsSettingsImport::ImportFolder(const BXString& folder, HKEY root, const BXString& productKeyPath,
                                            IBXLog* log)
{
    BXString path = folder;
    path.AppendPath(kFileName);
    BXString text;
    if (!BXTextFile::ReadTextFile(path, text)) {
        BXLogTo(log, BXLogId::SettingsImportMissing, folder);
        // -1 sets a missing or unreadable file apart from one that wrote zero values.
        return -1;
    }
    const int32_t written = ImportText(text, root, productKeyPath, log, path);
    BXLogTo(log, BXLogId::SettingsImported, path, productKeyPath, written);
    return written;
}

int32_t BXToolsSettingsImport::ImportText(const BXString& text, HKEY root, const BXString& productKeyPath, IBXLog* log,
                                          const BXString& fileName)
{
    BXRegKey key;
    bool sectionUsable = false;
    int32_t written = 0;
    int32_t lineNumber = 0;
    int32_t start = 0;
    while (start < text.GetLength()) {
        int32_t end = text.FindOneOf(u"\r\n", start);
        if (end < 0)
            end = text.GetLength();
        BXString line = text.Mid(start, end - start);
        start = end + 1;
        // CR followed by LF counts as one line break, so CRLF files produce no empty lines between
        // entries; a lone CR or LF also ends a line.
        if (end < text.GetLength() && text[end] == u'\r' && text[end + 1] == u'\n')
            ++start;
        ++lineNumber;
        // A byte order mark at the start of a line is dropped before trimming.
        if (line.GetLength() > 0 && line[0] == 0xfeff)
            line.DeleteLeft(1);
        line.Trim();
        if (line.IsEmpty() || line[0] == u';' || line[0] == u'#')
            continue;
        if (line[0] == u'[') {
            // A missing closing bracket is tolerated; then only the "[" is cut.
            BXString section = line.Mid(1, line.GetLength() - (line[line.GetLength() - 1] == u']' ? 2 : 1));
            section.Trim();
            section.TrimTrailingBackslashes();
            // The previous key is closed before the new section is judged, so lines under a
            // rejected section cannot land in the key of the section before it.
            key.Close();
            sectionUsable = IsInsideSection(section);
            if (!sectionUsable) {
                BXLogTo(log, BXLogId::SettingsImportLineSkipped, lineNumber, fileName, line);
                continue;
            }
            BXString path = productKeyPath;
            if (!section.IsEmpty())
                path.AppendPath(section);
            if (!key.Create(root, path.GetString()))
                BXLogTo(log, BXLogId::SettingsImportLineSkipped, lineNumber, fileName, line);
            continue;
        }
        const int32_t equals = line.Find(u'=');
        // Skips lines before any section, lines after a section whose key could not be created,
        // and lines with nothing before "=".
        if (!sectionUsable || !key.IsOpen() || equals <= 0) {
            BXLogTo(log, BXLogId::SettingsImportLineSkipped, lineNumber, fileName, line);
            continue;
        }
        BXString name = line.Left(equals);
        name.Trim();
        // "@" names the key's default value, written with an empty value name.
        if (name == u"@")
            name.Empty();
        BXString data = line.Mid(equals + 1);
        // Only the left side needs trimming because the whole line was trimmed already: "Name = x"
        // stores "x", and "Name=" stores an empty string.
        data.TrimLeft();
        bool ok = false;
        // The dword: prefix is matched in any case; a number that fails to parse skips the line
        // rather than being stored as text.
        if (data.Left(6).CompareNoCase(u"dword:") == 0) {
            DWORD number = 0;
            ok = ParseDword(data.Mid(6), number) && key.WriteDword(name.GetString(), number);
        } else {
            ok = key.WriteString(name.GetString(), data);
        }
        if (ok)
            ++written;
        else
            BXLogTo(log, BXLogId::SettingsImportLineSkipped, lineNumber, fileName, line);
    }
    return written;
}
