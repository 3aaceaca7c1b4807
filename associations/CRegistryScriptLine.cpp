/*
 * Reads one registry script line into a CRegistryScriptLine without touching the machine. Parse
 * first looks for an exact root name. Otherwise it splits the raw line into five fields with
 * SplitFields, expands each field with ExpandRegistryScriptField, and then refuses empty key
 * paths, empty key components and empty value names. Tokens are matched only in the raw field
 * text, and their values go to a separate output, so expansion is a single pass.
 */
#include "CRegistryScriptLine.h"

#include "BXTextConvert.h"

#include <string_view>

namespace {

constexpr std::u16string_view kAutoplayToken = u"[AUTOPLAYKEY]";
constexpr std::u16string_view kCustomArtToken = u"[CUSTOMART]";
// The path is relative to the root and ends in a backslash, so "[AUTOPLAYKEY]Handlers\X" joins
// without a doubled separator.
constexpr const BXChar* kAutoplayKey = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\AutoplayHandlers\\";

// Splits at "|" keeping empty pieces; false unless there are exactly five.
bool SplitFields(std::u16string_view line, BXString (&fields)[5])
{
    int count = 0;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find(u'|', start);
        // The count is checked before a field is stored, so a sixth field fails once the fifth "|"
        // has been found. "a|b|c|d|e|" fails, while "K|N|D|STRING|" has an empty fifth field and
        // passes.
        if (count == 5)
            return false;
        const size_t end = bar == std::u16string_view::npos ? line.size() : bar;
        fields[count++] = BXString(line.data() + start, int32_t(end - start));
        if (bar == std::u16string_view::npos)
            break;
        start = bar + 1;
    }
    return count == 5;
}

bool HasEmptyComponent(std::u16string_view path)
{
    size_t start = 0;
    for (;;) {
        const size_t slash = path.find(u'\\', start);
        const size_t end = slash == std::u16string_view::npos ? path.size() : slash;
        // Catches "\A", "A\\B" and "A\", and an empty path as well.
        if (end == start)
            return true;
        if (slash == std::u16string_view::npos)
            return false;
        start = slash + 1;
    }
}

} // namespace

bool ExpandRegistryScriptField(const BXString& field, const CRegistryScriptTokens& tokens, bool& customArtUsed,
                               BXString& expanded)
{
    // [AUTOPLAYKEY] is not in this table because its value is the fixed key path above, not one of
    // the token fields.
    const std::pair<std::u16string_view, const BXString*> table[] = {
        {u"[INSTALLDIR]", &tokens.installDir},         {u"[SYSTEMDIR]", &tokens.systemDir},
        {u"[CURRENTDIR]", &tokens.currentDir},         {u"[PRODUCTNAME]", &tokens.productName},
        {u"[PRODUCTWITHVERSION]", &tokens.progIdStem}, {u"[EXEPATH]", &tokens.exePath},
        {u"[LAUNCHERPATH]", &tokens.launcherPath},     {u"[LAUNCHERNAME]", &tokens.launcherName},
    };
    const std::u16string_view text = field.View();
    BXString out;
    size_t i = 0;
    while (i < text.size()) {
        // Copies the whole run of text up to the next "[" in one step.
        if (text[i] != u'[') {
            const size_t next = text.find(u'[', i);
            const size_t end = next == std::u16string_view::npos ? text.size() : next;
            out.Append(text.data() + i, int32_t(end - i));
            i = end;
            continue;
        }
        const std::u16string_view rest = text.substr(i);
        bool matched = false;
        if (rest.starts_with(kAutoplayToken)) {
            out.Append(kAutoplayKey);
            i += kAutoplayToken.size();
            matched = true;
        }
        for (const auto& [token, value] : table) {
            if (!matched && rest.starts_with(token)) {
                out.Append(*value);
                i += token.size();
                matched = true;
            }
        }
        // Only the first [CUSTOMART] of a line is taken. Later ones fall through to the literal
        // "[" below and stay as written. An empty customArt function gives an empty path.
        if (!matched && !customArtUsed && rest.starts_with(kCustomArtToken)) {
            const size_t nameStart = i + kCustomArtToken.size();
            const size_t quote = text.find(u'"', nameStart);
            if (quote == std::u16string_view::npos || quote == nameStart)
                return false;
            const BXString name(text.data() + nameStart, int32_t(quote - nameStart));
            out.Append(tokens.customArt ? tokens.customArt(name) : BXString());
            customArtUsed = true;
            // The quote is not consumed and is copied as ordinary text. So
            // "\"[CUSTOMART]fileimage.ico\"" becomes a quote, then the mapped path, then a quote.
            i = quote;
            matched = true;
        }
        if (!matched) {
            // An unknown bracket is kept, and scanning resumes at the next character, so
            // "[[EXEPATH]" gives "[" followed by the program path.
            out.Append(u'[');
            ++i;
        }
    }
    // expanded is assigned only on success.
    expanded = out;
    return true;
}

CRegistryScriptLine CRegistryScriptLine::Parse(const BXString& raw, const CRegistryScriptTokens& tokens, bool wow64)
{
    CRegistryScriptLine line;
    if (raw.IsEmpty())
        return line;
    const std::pair<std::u16string_view, CRegistryScriptRoot> roots[] = {
        {u"HKEY_CLASSES_ROOT", CRegistryScriptRoot::ClassesRoot},
        {u"HKEY_CURRENT_USER", CRegistryScriptRoot::CurrentUser},
        {u"HKEY_LOCAL_MACHINE", CRegistryScriptRoot::LocalMachine},
    };
    for (const auto& [name, root] : roots) {
        // The match is exact and case-sensitive. "hkey_classes_root" falls through to field
        // splitting and fails its field count.
        if (raw.View() == name) {
            line.kind = CRegistryScriptLineKind::Root;
            line.root = root;
            return line;
        }
    }

    // Set before the checks so that every early return below reports Skipped with its error.
    line.kind = CRegistryScriptLineKind::Skipped;
    BXString fields[5];
    if (!SplitFields(raw.View(), fields)) {
        line.error = CRegistryScriptError::FieldCount;
        return line;
    }
    // Decided on the raw text, so a token value that spells [AUTOPLAYKEY] does not earn the second
    // pass.
    line.passes = wow64 && raw.View().find(kAutoplayToken) != std::u16string_view::npos ? 2 : 1;

    bool customArtUsed = false;
    BXString expanded[5];
    // Fields are expanded left to right and share customArtUsed. A [CUSTOMART] in the data field
    // therefore stops one in the type or mode field from expanding.
    for (int i = 0; i < 5; ++i) {
        if (!ExpandRegistryScriptField(fields[i], tokens, customArtUsed, expanded[i])) {
            line.error = CRegistryScriptError::UnterminatedCustomArt;
            return line;
        }
    }
    if (expanded[0].IsEmpty()) {
        line.error = CRegistryScriptError::EmptyKeyPath;
        return line;
    }
    if (HasEmptyComponent(expanded[0].View())) {
        line.error = CRegistryScriptError::EmptyKeyComponent;
        return line;
    }
    if (expanded[1].IsEmpty()) {
        line.error = CRegistryScriptError::EmptyValueName;
        return line;
    }

    line.kind = CRegistryScriptLineKind::Value;
    line.keyPath = expanded[0];
    // The raw field is compared, so only a literal "Default" selects the unnamed value. A token
    // that expands to "Default" stays a named value.
    if (fields[1].View() != u"Default")
        line.valueName = expanded[1];
    line.data = expanded[2];
    // Only the exact text "STRING" is a string. "DWORD", "WORD", "string" or anything else makes
    // the data read as an integer.
    line.isString = expanded[3].View() == u"STRING";
    if (!line.isString)
        line.dwordValue = BXTextConvert::ToInt(line.data.GetString());
    // Any mode other than exact "DELETE" or "CREATE" stays Write, including "MODIFY", an empty
    // field and "delete".
    if (expanded[4].View() == u"DELETE")
        line.mode = CRegistryScriptMode::Delete;
    else if (expanded[4].View() == u"CREATE")
        line.mode = CRegistryScriptMode::Create;
    return line;
}
