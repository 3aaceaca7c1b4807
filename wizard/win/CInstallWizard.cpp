/*
 * Implements the installer's wizard window. The constructor registers the pages in a fixed order,
 * and that order defines the page indices; the file association page is left out when its feature
 * is off. OnCreate deletes a run request left by an earlier run before the base window is created,
 * logs the page count and feature states, styles Next as the primary button and loads the window
 * icons. Layout and PaintBackground inset the header and the current page and draw the header
 * band. OnQueryCancel refuses cancellation from kFirstUncancellablePage on and otherwise asks,
 * checking again after the question because timers may have moved the wizard meanwhile.
 */
#include "CInstallWizard.h"

#include "BXLog.h"
#include "BXProcessAge.h"
#include "BXResourceFiles.h"
#include "BXSkinAccess.h"
#include "BXWndDeleteProbe.h"
#include "CInstallOptions.h"
#include "CMessages.h"
#include "CProductKeys.h"

// The index of each page is its position in the AddPage calls below. With the file association
// page left out, shortcuts and finish move down by one, which gives 7 pages instead of 8.
CInstallWizard::CInstallWizard(const BXString& packageFolder)
    : m_packageFolder(packageFolder), m_features{IsProductFeatureOn(kFeatureCustomSetupType),
                                                 IsProductFeatureOn(kFeatureFileAssociationPage)},
      m_license(this), m_setupType(this), m_setupTypeCustom(this), m_selectPath(this), m_copyAndInstall(this),
      m_fileAssociation(this), m_shortcuts(this), m_finish(this)
{
    AddPage(&m_license);
    AddPage(&m_setupType);
    AddPage(&m_setupTypeCustom);
    AddPage(&m_selectPath);
    AddPage(&m_copyAndInstall);
    // m_fileAssociation is always constructed as a member; it is only not registered.
    if (m_features.fileAssociationPage)
        AddPage(&m_fileAssociation);
    AddPage(&m_shortcuts);
    AddPage(&m_finish);
}

void CInstallWizard::OnCreate()
{
    // Runs ahead of the base OnCreate. A Finish.txt that exists later can therefore only come from
    // this run.
    RemoveStaleRunRequest(m_packageFolder);
    BXLog(BXLogId::WizardOpened, GetPageCount(), m_features.customSetupType ? u"on" : u"off",
          m_features.fileAssociationPage ? u"on" : u"off");
    BXWizardPopupWnd::OnCreate();
    // Styling is skipped when the base window created no Next button.
    if (BXButton* next = GetNextButton()) {
        next->SetFaceImage(BXString(u"PrimaryButton"));
        next->SetSection(BXString(u"Frame::PrimaryButton"));
    }
    SetIcons();
}

SIZE CInstallWizard::GetMinimumSize(int32_t pageWidth, int32_t pageHeight)
{
    // Adds the page insets to the base minimum. For example, kPageInset 8 adds 2 × 8 scaled to the
    // width, and kPageTopGap 14 plus kPageBottomGap 8 add 22 scaled to the height.
    SIZE size = BXWizardPopupWnd::GetMinimumSize(pageWidth, pageHeight);
    size.cx += 2 * BXScale(kPageInset);
    size.cy += BXScale(kPageTopGap + kPageBottomGap);
    return size;
}

void CInstallWizard::Layout(const RECT& rect)
{
    BXWizardPopupWnd::Layout(rect);
    // The header text and the page share one left edge; the page keeps clear of the band and the buttons.
    if (BXDialogHeaderCtrl* header = GetHeader()) {
        RECT band = header->GetRect();
        // The band is narrowed by the same kPageInset that the page gets below, which keeps the
        // two left edges equal.
        band.left += BXScale(kPageInset);
        band.right -= BXScale(kPageInset);
        header->SetWindowPos(band, 0);
    }
    if (BXWizardPageWnd* page = GetPage(-1)) {
        RECT area = page->GetRect();
        area.top += BXScale(kPageTopGap);
        area.bottom -= BXScale(kPageBottomGap);
        area.left += BXScale(kPageInset);
        area.right -= BXScale(kPageInset);
        // SWP_SHOWWINDOW also shows the page when it moves it.
        page->SetWindowPos(area, SWP_SHOWWINDOW);
    }
}

void CInstallWizard::PaintBackground(HDC dc, const RECT& client)
{
    BXWizardPopupWnd::PaintBackground(dc, client);
    RECT band = client;
    // The band spans the top margin, the header and half a margin; kMargin / 2 is integer
    // division.
    band.bottom = band.top + BXScale(kMargin + kHeaderHeight + kMargin / 2);
    // When no skin image is drawn, the fallback is a white band with a one-pixel shadow line along
    // its bottom.
    if (!BXDrawSkinImage(dc, u"Frame", u"Header", band, 0)) {
        ::FillRect(dc, &band, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        RECT line = band;
        line.top = line.bottom - 1;
        ::FillRect(dc, &line, ::GetSysColorBrush(COLOR_3DSHADOW));
    }
}

void CInstallWizard::SetIcons()
{
    const BXString icon = FindResourceFile(BXString(u"Application.ico"), kArtAny);
    // A missing icon file is logged, and the window keeps whatever icons it already has.
    if (icon.IsEmpty()) {
        BXLog(BXLogId::WizardIconMissing);
        return;
    }
    // Both sizes come from the same file. reset destroys any icon held before through IconDeleter,
    // and the wizard owns both handles until it is destroyed.
    m_bigIcon.reset(static_cast<HICON>(::LoadImageW(nullptr, icon.W(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE)));
    m_smallIcon.reset(static_cast<HICON>(::LoadImageW(nullptr, icon.W(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE)));
    // Each icon is sent only if it loaded, so a failed load leaves that size unchanged.
    if (m_bigIcon)
        ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.get()));
    if (m_smallIcon)
        ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.get()));
}

bool CInstallWizard::OnQueryCancel(bool)
{
    const int32_t index = GetCurrentIndex();
    // From kFirstUncancellablePage on, Escape and close only show an explanation; for example, the
    // install page at index 4 is refused.
    if (index >= kFirstUncancellablePage) {
        BXLog(BXLogId::CancelRefused, index);
        BXString text;
        text.Format(Translate(u"%s installation can no longer be canceled.\r\n\r\n").GetString(), GetProductName(1));
        text += Translate(u"Once installation has completed, you can uninstall using Control Panel > Add or Remove "
                          u"Programs.");
        ShowMessage(GetSafeHwnd(), text, Translate(u"Cancel Unavailable"));
        return false;
    }
    BXString question;
    question.Format(Translate(u"Are you sure you want to cancel %s installation?").GetString(), GetProductName(1));
    // The question box runs a message loop that may destroy the window. The probe detects that,
    // and the method then returns without touching any member.
    BXWndDeleteProbe probe(*this);
    const int32_t answer = ShowQuestion(GetSafeHwnd(), question, Translate(u"Confirm Cancellation"));
    if (probe.IsDeleted())
        return false;
    BXLog(BXLogId::CancelAsked, index, answer);
    // Any answer other than kAnswerYes keeps the wizard open.
    if (answer != kAnswerYes)
        return false;
    // Timers keep running under the box: the countdown may have started the installation meanwhile.
    if (HasEnded() || GetCurrentIndex() >= kFirstUncancellablePage) {
        // For example, a countdown that ends under the question moves the wizard to page 4, so the
        // Yes that follows is logged here and ignored.
        BXLog(BXLogId::CancelOvertaken, GetCurrentIndex());
        return false;
    }
    return true;
}

bool CInstallWizard::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    // The base handles the message first, so the first paint has already been drawn when it is
    // timed.
    const bool handled = BXWizardPopupWnd::OnMessage(message, wParam, lParam, result);
    // Start-up is measured to here: the moment the user first sees a page.
    if (message == WM_PAINT && !m_painted) {
        m_painted = true;
        BXLog(BXLogId::WizardFirstPaint, GetProcessAgeMs());
    }
    return handled;
}

void RemoveStaleRunRequest(const BXString& packageFolder)
{
    const BXString path = packageFolder + u"Finish.txt";
    // No file means nothing to delete and nothing logged.
    if (::GetFileAttributesW(path.W()) == INVALID_FILE_ATTRIBUTES)
        return;
    const bool deleted = ::DeleteFileW(path.W()) != FALSE;
    // Logs the path and the outcome, with error code 0 on success and GetLastError otherwise.
    BXLog(BXLogId::StaleRunRequest, path, deleted ? u"yes" : u"no", deleted ? 0 : int32_t(::GetLastError()));
}
