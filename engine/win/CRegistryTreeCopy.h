// Copies a registry tree through the tools component's settings service:
// string values with the migration's text replacements, every other value
// type byte for byte. A missing source changes nothing: the target is only
// opened (and cleared) when there is something to copy into it.
#pragma once

#include "BXStringArray.h"

#include <cstdint>

class CToolsKey;

class CRegistryTreeCopy {
public:
    CRegistryTreeCopy(const BXStringArray& replaceFrom, const BXStringArray& replaceTo)
        : m_replaceFrom(replaceFrom), m_replaceTo(replaceTo)
    {
    }
    // Roots are IBXSettings::Root values. Sub-keys of the source named in
    // leftOut (ignoring case; may be null) are not copied; below the top
    // level nothing is left out. False when the source key does not exist.
    bool Copy(int32_t sourceRoot, const BXString& sourcePath, int32_t targetRoot, const BXString& targetPath,
              const BXStringArray* leftOut);

    // Copies the values and sub-keys of source into target (which is not cleared).
    void CopyContents(CToolsKey& source, CToolsKey& target, int32_t sourceRoot, const BXString& sourcePath,
                      int32_t targetRoot, const BXString& targetPath, const BXStringArray* leftOut);

private:
    BXStringArray m_replaceFrom;
    BXStringArray m_replaceTo;
};
