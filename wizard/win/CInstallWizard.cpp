#include "CInstallWizard.h"

#include "BXLog.h"
#include "BXResourceFiles.h"
#include "BXWndDeleteProbe.h"
#include "CInstallOptions.h"
#include "CMessages.h"
#include "CProductKeys.h"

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
    if (m_features.fileAssociationPage)
        AddPage(&m_fileAssociation);
    AddPage(&m_shortcuts);
    AddPage(&m_finish);
}

void CInstallWizard::OnCreate()
{
    RemoveStaleRunRequest(m_packageFolder);
    BXLog(BXLogId::WizardOpened, GetPageCount(), m_features.customSetupType ? u"on" : u"off",
          m_features.fileAssociationPage ? u"on" : u"off");
    BXWizardPopupWnd::OnCreate();
    SetIcons();
}

void CInstallWizard::SetIcons()
{
    const BXString icon = FindResourceFile(BXString(u"Application.ico"), kArtAny);
    if (icon.IsEmpty()) {
        BXLog(BXLogId::WizardIconMissing);
        return;
    }
    m_bigIcon.reset(static_cast<HICON>(::LoadImageW(nullptr, icon.W(), IMAGE_ICON, 32, 32, LR_LOADFROMFILE)));
    m_smallIcon.reset(static_cast<HICON>(::LoadImageW(nullptr, icon.W(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE)));
    if (m_bigIcon)
        ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_bigIcon.get()));
    if (m_smallIcon)
        ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon.get()));
}

bool CInstallWizard::OnQueryCancel(bool)
{
    const int32_t index = GetCurrentIndex();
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
    BXWndDeleteProbe probe(*this);
    const int32_t answer = ShowQuestion(GetSafeHwnd(), question, Translate(u"Confirm Cancellation"));
    if (probe.IsDeleted())
        return false;
    BXLog(BXLogId::CancelAsked, index, answer);
    if (answer != kAnswerYes)
        return false;
    // Timers keep running under the box: the countdown may have started the installation meanwhile.
    if (HasEnded() || GetCurrentIndex() >= kFirstUncancellablePage) {
        BXLog(BXLogId::CancelOvertaken, GetCurrentIndex());
        return false;
    }
    return true;
}

void RemoveStaleRunRequest(const BXString& packageFolder)
{
    const BXString path = packageFolder + u"Finish.txt";
    if (::GetFileAttributesW(path.W()) == INVALID_FILE_ATTRIBUTES)
        return;
    const bool deleted = ::DeleteFileW(path.W()) != FALSE;
    BXLog(BXLogId::StaleRunRequest, path, deleted ? u"yes" : u"no", deleted ? 0 : int32_t(::GetLastError()));
}
