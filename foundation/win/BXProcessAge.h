// The age of the calling process, measured from its creation as the system
// records it: start-up timings compare against a trivial program this way.
#pragma once

#include <cstdint>

// Milliseconds since the calling process was created; -1 when unknown.
int32_t GetProcessAgeMs();
