// Places the product's core libraries before every other file, so the
// installer can load them from the destination. A library that cannot be
// copied is the one placement failure the user sees: Retry or Cancel.
#pragma once

#include "BXString.h"

// Windows' answer codes of a Retry/Cancel box.
constexpr int32_t kAnswerRetry = 4;
constexpr int32_t kAnswerCancel = 2;

// packageFolder and destination end with a backslash. True when every present
// library was copied; false when the user chose Cancel.
bool PlaceCoreLibraries(const BXString& packageFolder, const BXString& destination);
