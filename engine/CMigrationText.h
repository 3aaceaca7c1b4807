// Text rules of the migration from the previous major version: the pairs of
// texts replaced in copied string values, the previous version's folders and
// the library folder of a library description. Pure.
#pragma once

#include "BXStringArray.h"

// The pairs replaced in every copied string value, in the order they are
// applied: the previous installation folder (when set and not the destination
// apart from case) before the product names, so paths under the old folder
// still match it whole.
void BuildMigrationReplacements(const BXString& previousInstallFolder, const BXString& destination,
                                BXStringArray& replaceFrom, BXStringArray& replaceTo);
// Every occurrence of replaceFrom[i] (ignoring case) replaced by replaceTo[i],
// pair by pair in list order, as many pairs as the shorter list holds.
BXString ApplyReplacements(const BXString& text, const BXStringArray& replaceFrom, const BXStringArray& replaceTo);
// The current application-data folder with "Cantora 23" replaced by "Cantora 22".
BXString PreviousApplicationDataFolder(const BXString& applicationDataFolder);
// A library description's "LibraryPath" with "[App Data Path]" standing for applicationDataFolder.
BXString ExpandLibraryPath(const BXString& libraryPath, const BXString& applicationDataFolder);

constexpr const BXChar* kPreviousProductName = u"Cantora 22";
constexpr const BXChar* kCurrentProductName = u"Cantora 23";
