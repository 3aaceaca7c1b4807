// The decisions of a package install that need no machine: which names and
// paths are safe, where a copy action puts its file, the payload's local
// candidate and temporary extension, and the "REGISTRY" action's fields.
// Pure functions; folders are passed in with a trailing backslash.
#pragma once

#include "BXString.h"

namespace PackageRules {

// One folder name that stays where it is put: not empty, not "." or "..", no
// path separators, drive colons, wildcards or control characters, no trailing
// dot or blank, no device name.
bool IsSafeFolderName(const BXString& name);

// folder + relative when relative names something strictly inside folder:
// not empty, not absolute, no drive or stream colon, no ".." part. "." parts
// and doubled separators are dropped; "/" counts as "\". False otherwise.
bool ResolveInside(const BXString& folder, const BXString& relative, BXString& resolved);

// The extension of a downloaded payload's temporary file: "mpl" when ".mpl"
// occurs after the first character, the three characters after a dot that is
// fourth from the end when they are letters or digits, otherwise "tmp".
BXString TemporaryExtension(const BXString& fileName);

// The file beside the package file that stands in for a zip payload address;
// empty when the address does not qualify.
BXString LocalPayloadCandidate(const BXString& url, const BXString& packageFile);

// Text after the last "/" (the whole text without one).
BXString FileNameOfUrl(const BXString& url);

bool IsDownloadAddress(const BXString& url);

// The nine copy actions' destination folders (with a trailing backslash) under
// programPath; COPY_SYSDIR and COPY_WINDIR use the given folders; any other
// "COPY_" name is programPath. COPY_DIRECTORY resolves its parameter inside
// programPath and gives false when it leaves it. False for a name that is no
// copy action.
bool CopyDestination(const BXString& action, const BXString& parameter, const BXString& programPath,
                     const BXString& packageName, const BXString& systemFolder, const BXString& windowsFolder,
                     BXString& destination, bool& refused);

// The "REGISTRY" parameter root|key|value name|data, tokens replaced.
struct RegistryAction {
    BXString root; // the text as written; RootCode() maps it
    BXString key;
    BXString valueName;
    BXString data;
};
// False for fewer than four fields. productNameWithVersion replaces
// "[NameWithVersion]" everywhere first; programPath (trailing backslash
// dropped) replaces "[PROGRAMPATH]" and "<PROGRAMPATH>" in the data.
bool ParseRegistryAction(const BXString& parameter, const BXString& productNameWithVersion, const BXString& programPath,
                         RegistryAction& action);
// 0 HKEY_CURRENT_USER (also for unknown text), 1 HKEY_LOCAL_MACHINE,
// 2 HKEY_CLASSES_ROOT, 3 HKEY_USERS, 4 HKEY_CURRENT_CONFIG.
int32_t RootCode(const BXString& root);

} // namespace PackageRules
