// "/RegFileAssociations" of the finishing program: applies the choice stored
// by the file associations page to every type the product supports, then
// lets the registrar run its whole registration pass. Main thread only.
#pragma once

#include "BXString.h"

class CFileAssociationRegistrar;
class CFileTypeDatabase;

// "File Associations - Selected Media Types" in the product's "Properties".
constexpr const BXChar* kSelectedMediaTypesValue = u"File Associations - Selected Media Types";

// Registers each supported type (extension or disc type) named in choice
// (";"-separated, dots and case ignored) and unregisters every other one,
// which gives other programs' values back. Returns the number registered.
int32_t ApplyFileTypeChoice(CFileAssociationRegistrar& registrar, CFileTypeDatabase& database, const BXString& choice);

// The whole request: loads the tools component from the program's own
// folder, reads the stored choice and applies it (a missing choice, or
// "NONE", leaves every type as it is), and runs the registration pass.
// Exit code: 0 done, 1 when the tools component could not be loaded.
int RegFileAssociations(void* instance);
