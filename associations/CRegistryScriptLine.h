// One line of the registry script read without touching the machine: root
// lines, and value lines split into their five fields first and each field
// expanded once (expanded text is never scanned again, so a token value that
// holds "|" or "[" cannot reshape the line). Lines that would write on a root
// or on a parent key come back as Skipped with the reason.
#pragma once

#include "BXString.h"

#include <cstdint>
#include <functional>

// The values the tokens stand for; customArt maps an art file name to its full path.
struct CRegistryScriptTokens {
    BXString installDir;
    BXString systemDir;
    BXString currentDir;
    BXString productName;
    BXString progIdStem;
    BXString exePath;
    BXString launcherPath;
    BXString launcherName;
    std::function<BXString(const BXString&)> customArt;
};

enum class CRegistryScriptLineKind { Empty, Root, Value, Skipped };
enum class CRegistryScriptRoot { ClassesRoot, CurrentUser, LocalMachine };
enum class CRegistryScriptMode { Write, Create, Delete };
enum class CRegistryScriptError {
    None,
    FieldCount,           // not exactly four separators
    EmptyKeyPath,         // would open the root itself
    EmptyKeyComponent,    // "A\\B", "\\A" or "A\\": a token gave nothing, the write would land on a parent
    EmptyValueName,       // would write the key's default value; "Default" names that one
    UnterminatedCustomArt // "[CUSTOMART]" without a double quote after it, or with no file name
};

struct CRegistryScriptLine {
    CRegistryScriptLineKind kind = CRegistryScriptLineKind::Empty;
    CRegistryScriptError error = CRegistryScriptError::None;
    CRegistryScriptRoot root = CRegistryScriptRoot::ClassesRoot; // root lines only
    BXString keyPath;
    BXString valueName; // empty for the key's unnamed default value
    BXString data;
    bool isString = true;
    int32_t dwordValue = 0;
    CRegistryScriptMode mode = CRegistryScriptMode::Write;
    int32_t passes = 1; // 2: also written in the 64-bit view

    static CRegistryScriptLine Parse(const BXString& raw, const CRegistryScriptTokens& tokens, bool wow64);
};

// The text of one field with every token replaced once, left to right. The
// first "[CUSTOMART]" of a line takes the file name up to the next double
// quote; customArtUsed carries that across the fields of a line. False when a
// "[CUSTOMART]" has no closing quote or no name.
bool ExpandRegistryScriptField(const BXString& field, const CRegistryScriptTokens& tokens, bool& customArtUsed,
                               BXString& expanded);
