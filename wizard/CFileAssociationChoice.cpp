/*
 * Reads the stored file type choice, where only the exact marker text means no choice, and decides
 * on defaults and storage from the option record.
 */
#include "CFileAssociationChoice.h"

CFileAssociationChoice CFileAssociationChoice::FromStoredText(const BXString& value)
{
    CFileAssociationChoice choice;
    // The compare is case-sensitive, so "none" reads as a choice.
    if (value.Compare(kNoStoredChoice) == 0)
        return choice;
    choice.storedChoiceExists = true;
    choice.selectedTypes.Split(value, u";");
    return choice;
}

bool ShouldApplyDefaultAssociations(bool storedChoiceExists, const CInstallOptions& options)
{
    return !storedChoiceExists && !options.NoAssociations && !options.Portable;
}

bool ShouldStoreAndRegister(const CInstallOptions& options)
{
    return !options.Portable;
}
