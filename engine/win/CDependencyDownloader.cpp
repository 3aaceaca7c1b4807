/*
 * Downloads a file through CInternetHelper, passing its progress and status text to the run host
 * and its cancel checks to the host's cancel flag. It demands a content length and reports success
 * only for a completed download written to the requested path.
 */
#include "CDependencyDownloader.h"

#include "CInternetHelper.h"

namespace {

class HostCallbacks : public IFileLoaderProgressCallback, public ICancelHelperCallback {
public:
    explicit HostCallbacks(IInstallRunHost& host) : m_host(host) {}

    void OnFileLoaderStart(const BXString&, const BXString&) override { m_host.SetProgressPosition(0); }
    void OnFileLoaderProgress(const BXString& text, int64_t done, int64_t total) override
    {
        m_host.SetStatusText(text);
        // An unknown total, zero or less, leaves the position as it was. Otherwise the position is
        // a percentage: 32768 of 65536 bytes gives 50.
        if (total > 0)
            m_host.SetProgressPosition(int32_t(done * 100 / total));
    }
    bool IsCancelRequested() override { return m_host.IsCancelRequested(); }

private:
    IInstallRunHost& m_host;
};

} // namespace

bool CDependencyDownloader::Download(const BXString& address, const BXString& target, IInstallRunHost& host,
                                     BXString& error)
{
    HostCallbacks callbacks(host);
    CInternetHelper helper;
    helper.GetLoader().SetProgressCallback(&callbacks);
    helper.SetCancelCallback(&callbacks);
    // A program cut short must never run: without a length a cut cannot be seen.
    helper.GetLoader().SetRequireContentLength(true);
    BXString written = target;
    // written goes in as the target and may come back changed. Only a success with the path still
    // equal to target counts.
    if (helper.Download(address, written, CFileLoader::kModePlain) == CInternetHelper::kSucceeded && written == target)
        return true;
    // On any other result the loader's error text is handed back to the caller.
    error = helper.GetLoader().GetError();
    return false;
}
