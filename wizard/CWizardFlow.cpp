/*
 * Supplies the page sequence the wizard walks and the rule that decides, page by page, whether a
 * page is passed unshown. The two Apply functions store what a shown setup type page chose.
 * CanAutoAdvancePage is not read-only: its setup type case can write Express, and that changes how
 * the later pages answer.
 */
#include "CWizardFlow.h"

std::vector<CWizardPageId> GetWizardPageOrder(const CWizardFeatures& features)
{
    std::vector<CWizardPageId> order{CWizardPageId::License, CWizardPageId::SetupType, CWizardPageId::SetupTypeCustom,
                                     CWizardPageId::SelectPath, CWizardPageId::CopyAndInstall};
    // Only the associations page depends on a feature; the custom page is always listed and is
    // passed by its own rule when feature 173 is off.
    if (features.fileAssociationPage)
        order.push_back(CWizardPageId::FileAssociation);
    order.push_back(CWizardPageId::Shortcuts);
    order.push_back(CWizardPageId::Finish);
    return order;
}

bool CanAutoAdvancePage(CWizardPageId page, CInstallOptions& options, const CWizardFeatures& features,
                        bool runProgramChosen)
{
    switch (page) {
    case CWizardPageId::License:
    // These two pages are never passed by this rule.
    case CWizardPageId::CopyAndInstall:
        return false;
    case CWizardPageId::SetupType:
        // A run started by the welcome page's countdown passes and keeps the Express value the
        // countdown set.
        if (options.AutoInstallStarted)
            return true;
        if (options.Upgrade) {
            options.Express = true;
            return true;
        }
        // Silent passes without touching Express, so every later page passes on Silent alone.
        return options.Silent;
    case CWizardPageId::SetupTypeCustom:
        return !features.customSetupType || options.Silent || options.Express;
    case CWizardPageId::SelectPath:
        // A previous installation fixes the folder only when not portable; a portable run always
        // asks for it.
        return (options.PreviousInstallFound && !options.Portable) || options.Silent || options.Express;
    case CWizardPageId::FileAssociation:
        return options.Silent || (options.Express && options.PreviousInstallFound) || options.Portable;
    case CWizardPageId::Shortcuts:
        return options.Silent || options.Express || options.Portable;
    case CWizardPageId::Finish:
        return options.Silent || (options.Express && runProgramChosen);
    }
    return false;
}

void ApplySetupTypeChoice(CInstallOptions& options, bool autoAdvance, bool expressSelected)
{
    options.Portable = false;
    // Passed unattended, Express is forced true and the radio is ignored; Portable is cleared
    // either way.
    options.Express = autoAdvance;
    if (!autoAdvance)
        options.Express = expressSelected;
}

void ApplyCustomSetupTypeChoice(CInstallOptions& options, bool autoAdvance, bool portableSelected)
{
    // When passed, Portable keeps its current value, which a shown setup type page has already
    // cleared.
    if (!autoAdvance)
        options.Portable = portableSelected;
}
