// The name of this version's uninstall entry when no entry of the maker
// carries it exactly: the full name, given a number suffix while another
// version of the family already uses it (ignoring case). Pure.
#pragma once

#include "BXStringArray.h"

// "Name" -> "Name (1)", "Name (1)" -> "Name (2)", "Name(4)" -> "Name(5)".
BXString NextUninstallName(const BXString& name);
BXString MakeUnusedUninstallName(const BXString& fullName, const BXStringArray& otherVersions);
// Whether an uninstall entry's "Publisher" names the maker.
bool IsMakerPublisher(const BXString& publisher);
