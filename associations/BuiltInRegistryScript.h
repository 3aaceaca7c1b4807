// The registry script the installer runs to register the product's ProgIDs,
// document types, AutoPlay handlers and shell entries, as raw lines with
// their tokens. The launcher block is left out when there is no launcher.
#pragma once

#include "BXStringArray.h"

#include <functional>

// translate gives the user-visible AutoPlay action texts in the user's language.
BXStringArray BuildBuiltInRegistryScript(bool hasLauncher, const std::function<BXString(const BXChar*)>& translate);
