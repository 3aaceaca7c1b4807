/*
 * Downloads a payload to a given path through CInternetHelper, passing on the installation's
 * progress and cancel callbacks.
 */
#include "CPackageDownloader.h"

bool CPackageDownloader::Download(const BXString& address, const BXString& target, const BXString& title,
                                  const BXString& text)
{
    CInternetHelper helper;
    helper.SetTitle(title);
    helper.SetText(text);
    helper.GetLoader().SetProgressCallback(m_progress);
    helper.SetCancelCallback(m_cancel);
    BXString written = target;
    // Success also needs the written path to be the one asked for.
    return helper.Download(address, written, CFileLoader::kModePlain) == CInternetHelper::kSucceeded &&
           written == target;
}
