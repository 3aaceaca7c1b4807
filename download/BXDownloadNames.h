// Text rules of the download layer: where a redirection leads, a file name
// taken from an address made safe to create, and whether a path stays inside
// a folder. Pure functions of their text.
#pragma once

#include "BXString.h"

// The address a "Location" value leads to from base: absolute, scheme-relative
// ("//host/x"), host-relative ("/x") or relative to base's folder.
BXString ResolveRedirect(const BXString& base, const BXString& location);

// The last segment of the address's path (query and fragment dropped) with
// every character a file name cannot hold removed; fallback when nothing
// usable is left ("", ".", "..", a device name such as "CON").
BXString SafeFileNameFromAddress(const BXString& address, const BXString& fallback);

// Whether path, with its "." and ".." segments resolved as text, lies inside
// folder (a drive or UNC path; compared without regard to case). The folder
// itself does not count.
bool IsInsideFolder(const BXString& folder, const BXString& path);
