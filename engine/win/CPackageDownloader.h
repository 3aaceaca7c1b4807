// A package's payload fetched through the download layer: the address into
// the target's folder, nothing written elsewhere, a partial file removed.
#pragma once

#include "CInternetHelper.h"
#include "IPackageDownloader.h"

class CPackageDownloader : public IPackageDownloader {
public:
    // Progress and cancel of the running installation, when it shows one.
    void SetCallbacks(IFileLoaderProgressCallback* progress, ICancelHelperCallback* cancel)
    {
        m_progress = progress;
        m_cancel = cancel;
    }

    bool Download(const BXString& address, const BXString& target, const BXString& title,
                  const BXString& text) override;

private:
    IFileLoaderProgressCallback* m_progress = nullptr;
    ICancelHelperCallback* m_cancel = nullptr;
};
