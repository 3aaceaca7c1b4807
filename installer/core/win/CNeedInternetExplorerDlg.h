// The browser-component check's facts and the notice shown when the
// component is missing or too old: a popup with "Download" (opens the
// vendor's download page) and "Quit Setup". While the dialog service answers
// from an answer list, the notice is a box with the same two buttons instead,
// so unattended runs open no window.
#pragma once

#include "BXFixedSizeOkCancelPopupWnd.h"
#include "BXStatic.h"
#include "BXString.h"

// Where the browser vendor offers its download.
constexpr const BXChar* kBrowserDownloadAddress = u"https://www.microsoft.com/en-us/download/internet-explorer.aspx";

// Whether the system's web browser control can be created (COM initialised
// on the calling thread).
bool CanCreateBrowserControl();
// HKLM "Software\Microsoft\Internet Explorer" "Version", "1.0.0.0" when absent.
BXString GetInstalledBrowserVersionText();
// The installed version packed as a 64-bit version.
uint64_t GetInstalledBrowserVersion();
// The product's minimum ("/*/SpecialFeatures/MinIEVersion", "5.0.0.0").
uint64_t GetMinimumBrowserVersion();

class CNeedInternetExplorerDlg : public BXFixedSizeOkCancelPopupWnd {
public:
    using Opener = void (*)(const BXString& address);

    CNeedInternetExplorerDlg();
    BX_RUNTIME_CLASS(CNeedInternetExplorerDlg, BXFixedSizeOkCancelPopupWnd)

    bool IsControlCreated() const { return m_controlCreated; }
    uint64_t GetInstalledVersion() const { return m_installedVersion; }
    BXStatic* GetMessageText() const { return m_message.Get(); }
    BXStatic* GetAdviceText() const { return m_advice.Get(); }
    // Tests replace the shell's opening of the download page.
    static void SetOpener(Opener opener);

    void OnCreate() override;
    void Layout(const RECT& rect) override;
    void PaintBackground(HDC dc, const RECT& client) override;
    // "Download".
    void OnOK() override;

private:
    bool m_controlCreated = false;
    uint64_t m_installedVersion = 0;
    BXTypedWndPtr<BXStatic> m_message;
    BXTypedWndPtr<BXStatic> m_advice;
};

// Tells the user that setup cannot continue without a newer browser.
void ShowNeedInternetExplorer();
