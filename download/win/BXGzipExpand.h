// Expands a gzip file (one or more members) into a new file. The tools
// component offers no gzip service yet, so the download layer expands bodies
// itself. False, with the target removed, when the input is not whole gzip data.
#pragma once

#include "BXString.h"

bool BXGzipExpandFile(const BXString& source, const BXString& target);
