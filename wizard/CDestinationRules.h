// The destination folder's text rules and its ordered checks, as pure
// functions: the machine is reached only through the folder creator and the
// free-space query the caller passes in, so every refusal is testable as text.
#pragma once

#include "BXStringArray.h"

#include <cstdint>
#include <functional>

enum class CDestinationProblem {
    None,
    Empty,
    NotFullPath,
    DriveRoot,
    WindowsFolder,
    OtherVersion,
    CannotCreate,
    LowSpace,
};

// Below this many whole MiB of free space the drive is refused.
constexpr uint64_t kMinimumFreeMiB = 20;

struct CDestinationFacts {
    BXString windowsFolder; // with its trailing backslash
    BXStringArray otherVersionFolders;
    // Creates the folder and its missing parents; an existing folder counts as created.
    std::function<bool(const BXString& folder)> createFolder;
    // The volume's total free bytes; false when they cannot be determined.
    std::function<bool(const BXString& drive, uint64_t& freeBytes)> freeSpace;
};

// Trailing backslashes reduced to one, none added to an empty text.
BXString WithOneTrailingBackslash(const BXString& folder);

// A typed folder as a full path: blanks trimmed, slashes turned into
// backslashes, "." and ".." resolved, doubled separators and trailing blanks
// or dots of a name dropped, one trailing backslash. "C:" is the drive root.
// False (folder untouched) when the text is not a full local or UNC path or
// holds a character no folder name may hold.
bool MakeFullDestination(const BXString& typed, BXString& folder);

// Runs the checks in order and returns the first refusal. The destination is
// made a full path first; on success it is stored back in that form. The
// folder is created (check 5) as a side effect.
CDestinationProblem CheckDestination(BXString& destination, const CDestinationFacts& facts);
