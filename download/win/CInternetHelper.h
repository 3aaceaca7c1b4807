// The downloader callers use for one file: forms the target when none is
// given, creates its folder, confines the load to that folder and runs the
// loader, answering with a result code. The title and text are what a wait
// window shows while it runs (the caller's progress callback shows them).
#pragma once

#include "CFileLoader.h"

class CInternetHelper {
public:
    static constexpr int32_t kSucceeded = 0;
    static constexpr int32_t kFailed = -1; // or succeeded while a cancel arrived
    static constexpr int32_t kCancelled = -2;
    static constexpr int32_t kNoNetwork = -3;

    CInternetHelper();

    void SetTitle(const BXString& title) { m_title = title; }
    void SetText(const BXString& text) { m_text = text; }
    const BXString& GetTitle() const { return m_title; }
    const BXString& GetText() const { return m_text; }
    CFileLoader& GetLoader() { return m_loader; }
    void SetCancelCallback(ICancelHelperCallback* callback)
    {
        m_cancel = callback;
        m_loader.SetCancelCallback(callback);
    }

    // An empty target becomes "<temporary folder>BX Download (<thread id>).dat";
    // mode 1 gives it an unused name; mode 2 continues a partial target. On
    // success target holds the path written.
    int32_t Download(const BXString& source, BXString& target, int32_t mode);

private:
    CFileLoader m_loader;
    ICancelHelperCallback* m_cancel = nullptr;
    BXString m_title;
    BXString m_text;
};

// Whether the system reports a network (true when it cannot say).
bool IsNetworkAlive();
