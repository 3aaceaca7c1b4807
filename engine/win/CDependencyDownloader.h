// A dependency's setup program fetched through the download layer: progress
// and status go to the run's page, a cancel there stops the load, and only a
// whole program (its length known and met) counts as fetched.
#pragma once

#include "IDependencyDownloader.h"

class CDependencyDownloader : public IDependencyDownloader {
public:
    bool Download(const BXString& address, const BXString& target, IInstallRunHost& host, BXString& error) override;
};
