// The destination folder page: proposes a folder, lets the user type or
// browse for another, and refuses what cannot take the installation (the
// checks of CDestinationRules, each with its own box). Also prepares the
// destination choices: the earlier installation and the other versions'
// folders, looked up once by the welcome page.
#pragma once

#include "BXFilenameWnd.h"
#include "CDestinationRules.h"
#include "CWizardPropertyPage.h"

class CSelectPathPpg : public CWizardPropertyPage {
public:
    explicit CSelectPathPpg(CInstallWizard* wizard);
    BX_RUNTIME_CLASS(CSelectPathPpg, CWizardPropertyPage)

    static void PrepareDestinationChoices();
    // destination := folder with exactly one trailing backslash.
    static void SetDestination(const BXString& folder);

    bool CanAutoAdvance() override;
    void InitPage() override;
    void OnCreate() override;
    void Layout(const RECT& rect) override;
    bool OnNext() override;
    bool ApplyPage() override;

    BXFilenameWnd* GetPathField() const { return m_path.Get(); }
    // The facts the checks run on; tests replace the machine's.
    void SetFacts(const CDestinationFacts& facts)
    {
        m_facts = facts;
        m_factsSet = true;
    }

private:
    CDestinationFacts MachineFacts() const;
    void ShowRefusal(CDestinationProblem problem);

    BXTypedWndPtr<BXFilenameWnd> m_path;
    CDestinationFacts m_facts;
    bool m_factsSet = false;
};
