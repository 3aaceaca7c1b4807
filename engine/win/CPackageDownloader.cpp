#include "CPackageDownloader.h"

bool CPackageDownloader::Download(const BXString& address, const BXString& target, const BXString& title,
                                  const BXString& text)
{
    CInternetHelper helper;
    helper.SetTitle(title);
    helper.SetText(text);
    helper.GetLoader().SetProgressCallback(m_progress);
    helper.SetCancelCallback(m_cancel);
    // A payload must be whole: an answer without a length cannot be checked.
    helper.GetLoader().SetRequireContentLength(address.Find(u"://") >= 0);
    BXString written = target;
    return helper.Download(address, written, CFileLoader::kModePlain) == CInternetHelper::kSucceeded &&
           written == target;
}
