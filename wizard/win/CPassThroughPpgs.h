// The pages after the install run: file associations and shortcuts. Their
// choices arrive with the work behind them; until then each page shows a line
// of text, keeps its button states, and is passed by the same unattended rule
// as the pages before it.
#pragma once

#include "BXStatic.h"
#include "CWizardPropertyPage.h"

class CPassThroughPpg : public CWizardPropertyPage {
public:
    CPassThroughPpg(CInstallWizard* wizard, CWizardPageId id, const BXChar* heading, const BXChar* description,
                    const BXChar* text);

    bool CanAutoAdvance() override;
    void OnCreate() override;
    void Layout(const RECT& rect) override;

private:
    const BXChar* m_text;
    BXTypedWndPtr<BXStatic> m_body;
};

class CFileAssociationPpg : public CPassThroughPpg {
public:
    explicit CFileAssociationPpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CFileAssociationPpg, CPassThroughPpg)
    bool IsBackEnabled() override { return false; }
    bool IsCancelEnabled() override { return false; }
};

class CShortcutsPpg : public CPassThroughPpg {
public:
    explicit CShortcutsPpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CShortcutsPpg, CPassThroughPpg)
    bool IsCancelEnabled() override { return false; }
};
