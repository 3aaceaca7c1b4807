// Base of the installer's wizard pages: title and header texts, and the rule
// for unattended runs by which a page whose choices need no answer is passed
// without being shown (ApplyPage stores its defaults; a failing ApplyPage
// clears Express and shows the page). UI thread only.
#pragma once

#include "BXWizardPageWnd.h"
#include "CWizardFlow.h"

class CInstallWizard;

class CWizardPropertyPage : public BXWizardPageWnd {
public:
    CWizardPropertyPage(CInstallWizard* wizard, CWizardPageId id, const BXChar* heading, const BXChar* description);
    BX_RUNTIME_CLASS(CWizardPropertyPage, BXWizardPageWnd)

    BXString GetCaption() override { return m_caption; }
    BXString GetHeading() override { return m_heading; }
    BXString GetDescription() override { return m_description; }
    void SetCaption(const BXString& caption) { m_caption = caption; }
    void SetHeading(const BXString& heading) { m_heading = heading; }
    void SetDescription(const BXString& description) { m_description = description; }

    void OnCreate() override;
    bool ShouldShowPage() override;
    bool OnNext() override { return ApplyPage(); }
    // A newly shown page takes the keyboard focus, so the keyboard and screen readers start on it.
    void Show(bool show) override;

    virtual bool CanAutoAdvance() = 0;
    virtual void InitPage() {}
    virtual bool ApplyPage() { return true; }
    // The control that gets the focus when the page is shown; the first tab stop by default.
    virtual BXWnd* GetInitialFocus();

    CWizardPageId GetPageId() const { return m_id; }
    CInstallWizard* GetInstallWizard() const { return m_wizard; }
    // True while this page is the wizard's current page.
    bool IsCurrentPage() const;
    bool IsInitialised() const { return m_initialised; }

protected:
    CInstallWizard* m_wizard;

private:
    CWizardPageId m_id;
    BXString m_caption;
    BXString m_heading;
    BXString m_description;
    bool m_initialised = false;
};

// Name of a page for the log.
const BXChar* GetWizardPageName(CWizardPageId id);
