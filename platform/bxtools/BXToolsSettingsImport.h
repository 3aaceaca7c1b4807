// Imports a settings folder's "Registry.ini" into the product's registry key:
// sections name sub-keys of the product key ("[]" the key itself), lines
// "Name=text" write strings and "Name=dword:N" numbers ("@" the default value).
// A section that would leave the product key is skipped with its lines.
#pragma once

#include "BXString.h"
#include "BXWindows.h"
#include "IBXTools.h"

class BXToolsSettingsImport {
public:
    static constexpr const BXChar* kFileName = u"Registry.ini";

    // Values written; -1 when the folder holds no readable file.
    static int32_t ImportFolder(const BXString& folder, HKEY root, const BXString& productKeyPath, IBXLog* log);
    // The file's text applied below productKeyPath; the number of values written.
    static int32_t ImportText(const BXString& text, HKEY root, const BXString& productKeyPath, IBXLog* log,
                              const BXString& fileName);
};
