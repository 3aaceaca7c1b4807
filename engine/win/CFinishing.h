// What happens when the wizard finishes: the pending work is written out,
// the installed programs register themselves, the first-install values and
// the counters are updated. UI thread only.
#pragma once

#include "BXString.h"

// The main program and the service in destination, each run hidden with
// "/Register" and a 15 s limit; nothing on the server edition.
void RegisterInstalledPrograms(const BXString& destination);
// The whole sequence; returns whether a restart is required.
bool RunFinishingSequence();
