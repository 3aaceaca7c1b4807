// How a package fetches a file over http or ftp: the download layer
// implements it, tests stand in for it. Called on the UI thread; the call
// returns when the file is complete or the download failed.
#pragma once

#include "BXString.h"

class IPackageDownloader {
public:
    // Downloads address into target (created or replaced), showing title and
    // text while it runs. False on any failure; target may then hold a part.
    virtual bool Download(const BXString& address, const BXString& target, const BXString& title,
                          const BXString& text) = 0;

protected:
    ~IPackageDownloader() = default;
};
