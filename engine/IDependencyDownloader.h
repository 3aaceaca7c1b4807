// Fetches a dependency's setup program that the package does not carry. The
// implementation pumps through the host between reads and stops when the
// host reports a cancel. On failure no partial target remains and error holds
// the text for the user.
#pragma once

#include "BXString.h"
#include "IInstallRunHost.h"

class IDependencyDownloader {
public:
    // True when the whole file was written to target.
    virtual bool Download(const BXString& address, const BXString& target, IInstallRunHost& host, BXString& error) = 0;

protected:
    ~IDependencyDownloader() = default;
};
