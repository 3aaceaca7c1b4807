// Where a zip entry may land below its expansion folder. Pure text rules, the
// same on every platform: a name that could leave the folder (absolute, drive,
// UNC, device or ".." parts) or that Windows could not hold is refused.
#pragma once

#include "BXString.h"

struct BXZipEntryPath {
    enum class Result {
        File,    // relative holds the file's path below the folder
        Folder,  // relative holds the folder's path (keepFolders only)
        Skipped, // a folder entry while flattening: nothing to do
        Refused, // the name is not safe
    };
    // relative uses backslashes and never starts or ends with one.
    static Result Resolve(const BXString& name, bool keepFolders, BXString* relative);
};
