// The work left for the next log-on (files to move into place or delete,
// components to register), collected during the run and written out when
// the wizard finishes. Process-wide; UI thread only, not guarded.
#pragma once

#include "BXStringArray.h"

BXStringArray& PendingFileList();
BXStringArray& PendingRegisterList();

// "Installer\Finalize" values for both lists and the RunOnce entry; nothing
// when both lists are empty. Registry failures are logged and ignored.
void WritePendingActions(const BXString& destination);
bool IsRestartRequired();
// "Finish.txt" in packageFolder naming programPath, written whole; false when it could not be.
bool WriteRunRequest(const BXString& packageFolder, const BXString& programPath);
