// The file type choice as the product's "Properties" settings keep it, and
// the page's decisions that follow from it and the option record. Pure.
#pragma once

#include "BXStringArray.h"
#include "CInstallOptions.h"

constexpr const BXChar* kSelectedMediaTypesValue = u"File Associations - Selected Media Types";
constexpr const BXChar* kAssociationsSetValue = u"File Associations - Set";
// What a missing "Selected Media Types" reads as: no choice stored.
constexpr const BXChar* kNoStoredChoice = u"NONE";

struct CFileAssociationChoice {
    bool storedChoiceExists = false;
    BXStringArray selectedTypes;

    // value: the stored text, or "NONE" when the value is missing.
    static CFileAssociationChoice FromStoredText(const BXString& value);
    BXString ToStoredText() const { return selectedTypes.Join(u";"); }
};

// A first choice gets the default association set, unless associations were
// refused on the command line or the copy is portable.
bool ShouldApplyDefaultAssociations(bool storedChoiceExists, const CInstallOptions& options);
// A portable copy leaves this machine's associations and settings alone.
bool ShouldStoreAndRegister(const CInstallOptions& options);
